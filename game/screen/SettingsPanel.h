#pragma once
// The settings, behind the gear button on the HUD: a panel over the game with a switch for each
// setting (SettingSwitch) and "Reset progress". While the panel is open the game stands still behind
// it: game time stops (so the countdown, physics, tweens and routines wait), and the dimmed screen
// around the panel takes every tap, so nothing on the table can be touched; the guide's hand, drawn
// over the whole interface, hides meanwhile. Closing it (its Close button, or a tap beside it) lets
// the game go on exactly where it stood.
//
// "Reset progress" first asks, naming what the player would lose (the level reached, the money, the
// tabs bought and the guide's progress); only its confirm button resets (ProgressReset.h), and the
// scene then starts again as at a first start, at level 1, the settings kept. Cancel, or a tap
// beside the question, goes back to the panel with nothing changed.
#include <string>
#include <vector>

#include "game/util/SceneService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Label;
class SettingSwitch;

class SettingsPanel : public Component, public SceneService<SettingsPanel> {
public:
    Ref<GameObject> panel;                     // set in the scene: the dimmed screen and the panel
    Ref<Button> closeButton;                   // set in the scene, inside panel
    Ref<Button> outsideButton;                 // set in the scene: the dimmed screen around the panel
    Ref<Button> resetButton;                   // set in the scene, inside panel: asks before resetting
    Ref<GameObject> resetQuestion;             // set in the scene, inside panel, over the switches
    Ref<Label> resetText;                      // set in the scene, inside resetQuestion: what is lost
    Ref<Button> confirmResetButton;            // set in the scene, inside resetQuestion
    Ref<Button> cancelResetButton;             // set in the scene, inside resetQuestion
    Ref<Button> outsideQuestionButton;         // set in the scene: the dimmed panel around the question
    std::vector<Ref<SettingSwitch>> switches;  // set in the scene, inside panel

    // Whether this device can vibrate: set by the front end before the first scene is built (the
    // browser on a phone); elsewhere the panel shows the vibration switch greyed out.
    static inline bool deviceCanVibrate = false;

    void Open();
    void Close();
    bool IsOpen() const;

    void AskReset();
    void CancelReset();
    bool AskingReset() const;
    // Resets the progress and starts the scene again; only while the question is asked.
    void ConfirmReset();

    // What a reset would lose now, as the question says it.
    static std::string LostProgress();

    // Listens to the Button on the same object (the gear) and to the panel's buttons.
    void Awake() override;
    // The panel starts closed.
    void Start() override;
    // A panel destroyed while open (its scene unloads) gives the game its time back.
    void OnDestroy() override;

private:
    void Resume();

    bool paused_ = false;
    float timeScaleBefore_ = 1.0f;
    Ref<GameObject> hiddenHand_;  // the guide's hand, hidden while the panel is open
};
