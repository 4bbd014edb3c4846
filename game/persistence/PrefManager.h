#pragma once
// The one accessor of the player's stored progress: level reached, money balance, tutorial step and
// the three upgrade levels. Every read and write of these values goes through here; the values live
// in the preference store and survive scene reloads and restarts.
//
// Every "change" and "advance" operation reads the current value (its default when absent) and stores
// the sum, so advancing an absent tutorial step stores 1 and updating an absent upgrade level stores 2.
// Nothing is clamped: the balance goes negative if a caller takes more than it holds. Integer sums
// wrap around at the 32-bit limits.
//
// Main thread only.
#include <cstdint>

#include "game/util/EnumController.h"

class PrefManager {
public:
    // "LevelIndex": 1-based level reached, 1 when absent. Grows past the number of level assets.
    static int32_t GetLevel();
    static void SetLevel(int32_t value);
    static void ChangeLevel(int32_t value);

    // "PrefMoney": the money balance, 0 when absent.
    static float GetMoney();
    static void SetMoney(float value);
    static void ChangeMoney(float value);

    // "TutorialIndex": the tutorial step, 0 when absent.
    static int32_t GetTutorialIndex();
    // Advances the step by one.
    static void SetTutorialIndex();
    // Stores `value` as the step (sets, does not add).
    static void ChangeTutorialIndex(int32_t value);

    // "UpgradeLevelFireRange", "UpgradeLevelFireRate", "UpgradeLevelIncome": 1 when absent.
    static int32_t GetUpgradedFireRange();
    static int32_t GetUpgradedFireRate();
    static int32_t GetUpgradedIncome();
    // The matching upgrade level; 0 for a value outside the three upgrade types.
    static int32_t GetUpgradeLevel(UpgradeType upgradeType);
    // Stores the matching upgrade level plus one; does nothing for a value outside the three.
    static void UpdateUpgradeLevel(UpgradeType upgradeType);
};
