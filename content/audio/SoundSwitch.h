#pragma once
// The speaker button on the HUD: turns all sound off and on again. Its state is kept in the
// preference store under "Sound" (1: on, 0: off) and applied when the scene is built, so a game goes
// on as the player left it; a missing key, or one that holds anything but 0, means on. The settings
// panel switches the sound too: the icon follows whichever changed it last.
#include "game/persistence/PrefManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Sprite;

class SoundSwitch : public Component {
public:
    static constexpr const char* PREF_KEY = PrefManager::SOUND.key;

    Ref<Image> icon;                    // set in the scene
    const Sprite* onSprite = nullptr;   // set in the scene
    const Sprite* offSprite = nullptr;  // set in the scene

    // The stored choice: whether sound is on.
    static bool StoredOn();
    // Stores the choice and mutes or unmutes every sound.
    static void Store(bool on);

    void Toggle();

    void Awake() override;
    void Update() override;

private:
    void ShowState();

    bool shownMuted_ = false;
};
