#include "content/audio/SoundSwitch.h"

#include "content/audio/Sounds.h"
#include "game/util/ButtonListening.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"

bool SoundSwitch::StoredOn() {
    return PlayerPrefs::GetInt(PREF_KEY, 1) != 0;
}

void SoundSwitch::Store(bool on) {
    PlayerPrefs::SetInt(PREF_KEY, on ? 1 : 0);
    Sounds::SetMuted(!on);
}

void SoundSwitch::Awake() {
    Sounds::SetMuted(!StoredOn());
    ListenToOwnButton<&SoundSwitch::Toggle>(this, "SoundSwitch");
    ShowState();
}

void SoundSwitch::Toggle() {
    Store(Sounds::Muted());
    ShowState();
}

void SoundSwitch::ShowState() {
    if (Image* shown = icon.Get()) shown->SetSprite(Sounds::Muted() ? offSprite : onSprite);
}
