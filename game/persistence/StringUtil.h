#pragma once
// The game's shared string constants: preference keys, asset paths, scene, layer and animation names.
// The preference keys are the stored format of a player's progress; renaming one loses that value
// for every existing installation.

class StringUtil {
public:
    static constexpr const char* PREF_LEVEL = "LevelIndex";
    static constexpr const char* PREF_MONEY = "PrefMoney";
    // Kept for the game's fixed interface: a further index that nothing reads or writes.
    static constexpr const char* PREF_BREAKABLEINDEX = "BreakableIndex";
    static constexpr const char* PREF_TUTORIALINDEX = "TutorialIndex";
    // Followed by a tab's position among its siblings: "UnlockedTab3".
    static constexpr const char* PREF_UNLOCKEDTAB = "UnlockedTab";
    // Followed by a box style's number: "OwnedBoxStyle2".
    static constexpr const char* PREF_OWNEDBOXSTYLE = "OwnedBoxStyle";

    // Followed by the level number: "Levels/Level 7".
    static constexpr const char* LEVEL_SCRIPTABLE_PATH = "Levels/Level ";
    // The one scene, reloaded for every level.
    static constexpr const char* SCENE_NAME = "Main";
    // Kept for the game's fixed interface: no component uses this layer.
    static constexpr const char* LAYER_IGNORESELF = "IgnoreSelf";
    // Integer parameter of the player character's animation state machine.
    static constexpr const char* ANIM_MODE = "AnimMode";

    // Kept for the game's fixed interface: the packing game stores no upgrade level.
    static constexpr const char* UPGRADELEVEL_FIRERANGE = "UpgradeLevelFireRange";
    static constexpr const char* UPGRADELEVEL_FIRERATE = "UpgradeLevelFireRate";
    static constexpr const char* UPGRADELEVEL_INCOME = "UpgradeLevelIncome";
};
