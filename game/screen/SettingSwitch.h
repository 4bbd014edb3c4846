#pragma once
// One switch of the settings panel: a row with the setting's name and a track whose knob sits right
// when the setting is on, on a button that flips it. The choice is stored at once under the
// setting's own key (PrefManager::Switch). The row shows the stored value whenever the panel opens,
// since something else may have changed it meanwhile (the HUD's speaker switches the sound too).
// A switch that this device cannot honour (vibration where there is none) is greyed out and takes
// no taps.
#include <functional>
#include <glm/glm.hpp>

#include "game/persistence/PrefManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class Label;
class Transform;

class SettingSwitch : public Component {
public:
    PrefManager::Switch setting{"", false};  // set in the scene
    Ref<Image> track;                        // set in the scene: tinted by the state
    Ref<Transform> knob;                     // set in the scene: a child of the track
    Ref<Label> caption;                      // set in the scene; may be absent
    bool available = true;                   // set in the scene
    // What a change does besides being stored (the sound muted, analytics stopped); set in the
    // scene, may be empty.
    std::function<void(bool on)> onChange;

    // Canvas units the knob stands left (off) or right (on) of the track's middle.
    static constexpr float KNOB_OFFSET = 45.0f;
    static constexpr glm::vec4 ON_COLOR{0.36f, 0.72f, 0.38f, 1.0f};
    static constexpr glm::vec4 OFF_COLOR{0.70f, 0.66f, 0.62f, 1.0f};
    // How much of its colour a switch that is not available keeps.
    static constexpr float UNAVAILABLE_ALPHA = 0.4f;

    bool On() const;
    // Stores the other value, applies it and shows it; nothing when the switch is not available.
    void Toggle();
    void ShowState();

    // Listens to the Button on the same object and shows the stored value.
    void Awake() override;
};
