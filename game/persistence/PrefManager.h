#pragma once
// The one accessor of the player's stored progress (level reached, money balance, tutorial step,
// tabs bought and the three upgrade levels) and settings. Every read and write of these values goes through
// here; the values live in the preference store and survive scene reloads and restarts.
//
// Every "change" and "advance" operation reads the current value (its default when absent) and stores
// the sum, so advancing an absent tutorial step stores 1 and updating an absent upgrade level stores 2.
// Nothing is clamped: the balance goes negative if a caller takes more than it holds. The level and
// the tutorial step stay at the largest 32-bit value once they reach it; the other integer sums wrap
// around at the 32-bit limits.
//
// A game event that changes several values (a purchase: money and tab; a level's end: money and
// level) makes its changes inside one `Commit`, so that they reach the disk together or not at all.
//
// Main thread only.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/util/EnumController.h"
#include "platform/storage/PlayerPrefs.h"

class PrefManager {
public:
    // While it lives, the changes made through here are held back; they are stored as one when the
    // outermost one ends.
    using Commit = PlayerPrefs::Batch;

    // "LevelIndex": 1-based level reached, 1 when absent. Grows past the number of level assets.
    static int32_t GetLevel();
    static void SetLevel(int32_t value);
    static void ChangeLevel(int32_t value);

    // "PrefMoney": the money balance, 0 when absent.
    static float GetMoney();
    static void SetMoney(float value);
    // Kept for the game's fixed interface: the packing game sets the balance, never changes it by an amount.
    static void ChangeMoney(float value);

    // "TutorialIndex": the tutorial step, 0 when absent.
    static int32_t GetTutorialIndex();
    // Advances the step by one.
    static void SetTutorialIndex();
    // Stores `value` as the step (sets, does not add).
    static void ChangeTutorialIndex(int32_t value);

    // "UnlockedTab<position>": 1 once the tab at that position among its siblings is unlocked. The
    // record of a purchase that commits with the money spent on it; the game data file lists the same
    // tabs, and a tab listed in either is unlocked.
    static bool IsTabUnlocked(int32_t position);
    static void SetTabUnlocked(int32_t position);

    // "OwnedBoxStyle<number>": 1 once that box style is bought; committed with the money it cost, as
    // a tab is. The game data file lists the same styles and says which one the box wears.
    static bool IsBoxStyleOwned(int32_t style);
    static void SetBoxStyleOwned(int32_t style);

    // The player's settings: each an on/off switch stored as 1 or 0 under its own key. A key that is
    // absent, or holds anything but the value that turns its switch away from the default (0 for a
    // switch that is on by default, 1 for one that is off), means the default.
    struct Switch {
        const char* key;
        bool defaultOn;
    };
    // "Sound": every sound of the game.
    static constexpr Switch SOUND{"Sound", true};
    // "Vibration": the short vibration of a pick, a drop and the seal, where the device has one.
    static constexpr Switch VIBRATION{"Vibration", true};
    // "ColourSymbols": a symbol beside each colour, for players who tell colours apart poorly.
    static constexpr Switch COLOUR_SYMBOLS{"ColourSymbols", false};
    // "ReducedMotion": the interface's own movements calmed (game/util/Motion.h).
    static constexpr Switch REDUCED_MOTION{"ReducedMotion", false};
    // "Analytics": whether the player lets the game record and send analytics events. Read by the
    // front end at start.
    static constexpr Switch ANALYTICS{"Analytics", true};
    // "TextSize": 1 for the large order list and tab captions, 0 (or anything else) for the normal.
    static constexpr Switch LARGE_TEXT{"TextSize", false};
    // Every setting; a reset of progress keeps these keys and clears every other one.
    static constexpr std::array<Switch, 6> SETTINGS{SOUND,          VIBRATION, COLOUR_SYMBOLS,
                                                    REDUCED_MOTION, ANALYTICS, LARGE_TEXT};
    static bool IsOn(const Switch& setting);
    static void SetOn(const Switch& setting, bool on);
    static bool IsSetting(std::string_view key);

    static bool IsAnalyticsOn();
    static void SetAnalyticsOn(bool on);

    // "UpgradeLevelFireRange", "UpgradeLevelFireRate", "UpgradeLevelIncome": 1 when absent. Kept for
    // the game's fixed interface: the packing game reads and writes no upgrade level.
    static int32_t GetUpgradedFireRange();
    static int32_t GetUpgradedFireRate();
    static int32_t GetUpgradedIncome();
    // The matching upgrade level; 0 for a value outside the three upgrade types.
    static int32_t GetUpgradeLevel(UpgradeType upgradeType);
    // Stores the matching upgrade level plus one; does nothing for a value outside the three.
    static void UpdateUpgradeLevel(UpgradeType upgradeType);
};
