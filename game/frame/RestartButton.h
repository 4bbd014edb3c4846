#pragma once
// The HUD's restart button, shown from the level's start until it is won or failed (the HUD shows
// and hides it, through packing too, where products can get stuck). A press does not restart at
// once: it opens a small confirm panel whose confirm button is a Retry end button (the level starts
// over as after a failed box) and whose cancel button closes the panel again, play going on where it
// was. A tap beside the panel cancels as well. The panel closes by itself when the level ends, so it
// never lies over an end panel.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;

class RestartButton : public Component {
public:
    Ref<GameObject> confirmPanel;  // set in the scene; holds the confirm and cancel buttons
    Ref<Button> cancelButton;      // set in the scene, inside confirmPanel
    Ref<Button> outsideButton;     // set in the scene: the dimmed screen around the panel

    static constexpr float PANEL_SECONDS = 0.25f;

    // Opens the confirm panel.
    void OnButtonClick();
    // Closes the confirm panel; nothing else changes.
    void Cancel();
    bool Confirming() const;

    // Subscribes to the Button on the same object and to the panel's cancel and outside buttons.
    void Awake() override;
    // The panel starts closed, and closes when the level is won or failed.
    void Start() override;
};
