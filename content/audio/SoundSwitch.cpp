/*
 * Keeps the stored preference and the live mute in step: a press flips the mute and saves the
 * result, while a check each frame redraws the icon when something else has changed it.
 */
#include "content/audio/SoundSwitch.h"

#include "content/audio/Sounds.h"
#include "game/util/ButtonListening.h"
#include "platform/ui/Image.h"

bool SoundSwitch::StoredOn() {
    return PrefManager::IsOn(PrefManager::SOUND);
}

void SoundSwitch::Store(bool on) {
    PrefManager::SetOn(PrefManager::SOUND, on);
    Sounds::SetMuted(!on);
}

void SoundSwitch::Awake() {
    Sounds::SetMuted(!StoredOn());
    ListenToOwnButton<&SoundSwitch::Toggle>(this, "SoundSwitch");
    ShowState();
}

void SoundSwitch::Toggle() {
    // Muted now means on next, so the present mute is the new state.
    Store(Sounds::Muted());
    ShowState();
}

void SoundSwitch::Update() {
    if (Sounds::Muted() != shownMuted_) ShowState();
}

void SoundSwitch::ShowState() {
    shownMuted_ = Sounds::Muted();
    if (Image* shown = icon.Get()) shown->SetSprite(Sounds::Muted() ? offSprite : onSprite);
}
