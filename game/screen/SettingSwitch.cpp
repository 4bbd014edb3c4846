/*
 * Ties one on/off preference to its row: a tap reads the stored value, writes the opposite, runs
 * the optional callback and redraws. The row holds no copy of the state, so ShowState can be
 * called at any time to catch up.
 */
#include "game/screen/SettingSwitch.h"

#include "game/util/ButtonListening.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

void SettingSwitch::Awake() {
    if (Button* button = ListenToOwnButton<&SettingSwitch::Toggle>(this, "SettingSwitch"))
        button->SetInteractable(available);
    ShowState();
}

bool SettingSwitch::On() const {
    return PrefManager::IsOn(setting);
}

void SettingSwitch::Toggle() {
    if (!available) return;
    const bool on = !On();
    PrefManager::SetOn(setting, on);
    // The new value is stored before this call, so a callback that reads the preference already
    // sees it.
    if (onChange) onChange(on);
    ShowState();
}

void SettingSwitch::ShowState() {
    // An unavailable switch draws as off even if its stored value is on; that value is left as it
    // is.
    const bool on = available && On();
    const float alpha = available ? 1.0f : UNAVAILABLE_ALPHA;
    if (Image* shown = track.Get()) {
        glm::vec4 color = on ? ON_COLOR : OFF_COLOR;
        color.a *= alpha;
        shown->SetColor(color);
    }
    if (Transform* moved = knob.Get()) {
        glm::vec3 position = moved->LocalPosition();
        position.x = on ? KNOB_OFFSET : -KNOB_OFFSET;
        moved->SetLocalPosition(position);
    }
    if (Label* text = caption.Get()) {
        glm::vec4 color = text->Color();
        // Alpha is set outright, not multiplied as for the track: this colour is read back from
        // the label, so multiplying would fade it further on every call.
        color.a = alpha;
        text->SetColor(color);
    }
}
