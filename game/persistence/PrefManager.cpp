/*
 * Maps the player's progress and settings onto keys of the preference store and holds no copy of
 * its own. A change by an amount is a read, an addition and a write, and the value decides how it
 * adds: the level and the tutorial step saturate, an upgrade level wraps, and money is plain float
 * addition. Tabs, box styles and upgrade types get their key from one helper each, so that the
 * read and the write of a value cannot drift apart.
 */
#include "game/persistence/PrefManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/persistence/StringUtil.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr int32_t DEFAULT_LEVEL = 1;
constexpr float DEFAULT_MONEY = 0.0f;
constexpr int32_t DEFAULT_TUTORIAL_INDEX = 0;
constexpr int32_t DEFAULT_UPGRADE_LEVEL = 1;

// Two's-complement wrap-around instead of signed overflow, which the language leaves undefined.
int32_t WrappingAdd(int32_t a, int32_t b) {
    // 2147483647 plus 1 gives -2147483648: unsigned addition is defined modulo 2^32, and the cast
    // back keeps the bits.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The sum held at the 32-bit limits: a level or tutorial step past the largest value stays there
// instead of turning into a negative one.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Summed in 64 bits, where two 32-bit values cannot overflow: 2147483647 plus 1 is 2147483648
    // here and is then clamped back to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string TabKey(int32_t position) {
    return StringUtil::PREF_UNLOCKEDTAB + std::to_string(position);
}

std::string BoxStyleKey(int32_t style) {
    return StringUtil::PREF_OWNEDBOXSTYLE + std::to_string(style);
}

const char* UpgradeKey(UpgradeType upgradeType) {
    switch (upgradeType) {
        case UpgradeType::FireRange:
            return StringUtil::UPGRADELEVEL_FIRERANGE;
        case UpgradeType::FireRate:
            return StringUtil::UPGRADELEVEL_FIRERATE;
        case UpgradeType::Income:
            return StringUtil::UPGRADELEVEL_INCOME;
    }
    // Reached by a value that matches no case; both callers test for null before they touch the
    // store.
    return nullptr;
}
}  // namespace

int32_t PrefManager::GetLevel() {
    return PlayerPrefs::GetInt(StringUtil::PREF_LEVEL, DEFAULT_LEVEL);
}
void PrefManager::SetLevel(int32_t value) {
    PlayerPrefs::SetInt(StringUtil::PREF_LEVEL, value);
}
void PrefManager::ChangeLevel(int32_t value) {
    SetLevel(SaturatingAdd(GetLevel(), value));
}

bool PrefManager::IsOn(const Switch& setting) {
    const int32_t stored = PlayerPrefs::GetInt(setting.key, setting.defaultOn ? 1 : 0);
    // A stored 2, for example, reads as on for a switch that defaults to on and as off for one
    // that defaults to off.
    return setting.defaultOn ? stored != 0 : stored == 1;
}
void PrefManager::SetOn(const Switch& setting, bool on) {
    PlayerPrefs::SetInt(setting.key, on ? 1 : 0);
}
bool PrefManager::IsSetting(std::string_view key) {
    // Compares the text of whole keys, not pointers. A progress reset deletes the keys refused
    // here, so a switch left out of SETTINGS would be lost with the progress.
    return std::any_of(SETTINGS.begin(), SETTINGS.end(), [key](const Switch& s) { return key == s.key; });
}

bool PrefManager::IsAnalyticsOn() {
    return IsOn(ANALYTICS);
}
void PrefManager::SetAnalyticsOn(bool on) {
    SetOn(ANALYTICS, on);
}

float PrefManager::GetMoney() {
    return PlayerPrefs::GetFloat(StringUtil::PREF_MONEY, DEFAULT_MONEY);
}
void PrefManager::SetMoney(float value) {
    PlayerPrefs::SetFloat(StringUtil::PREF_MONEY, value);
}
void PrefManager::ChangeMoney(float value) {
    // From 16777216 up a float no longer holds every whole number, so adding 1 to that balance
    // leaves it unchanged.
    SetMoney(GetMoney() + value);
}

int32_t PrefManager::GetTutorialIndex() {
    return PlayerPrefs::GetInt(StringUtil::PREF_TUTORIALINDEX, DEFAULT_TUTORIAL_INDEX);
}
void PrefManager::SetTutorialIndex() {
    PlayerPrefs::SetInt(StringUtil::PREF_TUTORIALINDEX, SaturatingAdd(GetTutorialIndex(), 1));
}
void PrefManager::ChangeTutorialIndex(int32_t value) {
    PlayerPrefs::SetInt(StringUtil::PREF_TUTORIALINDEX, value);
}

bool PrefManager::IsTabUnlocked(int32_t position) {
    return PlayerPrefs::GetInt(TabKey(position), 0) != 0;
}
void PrefManager::SetTabUnlocked(int32_t position) {
    PlayerPrefs::SetInt(TabKey(position), 1);
}

bool PrefManager::IsBoxStyleOwned(int32_t style) {
    return PlayerPrefs::GetInt(BoxStyleKey(style), 0) != 0;
}
void PrefManager::SetBoxStyleOwned(int32_t style) {
    PlayerPrefs::SetInt(BoxStyleKey(style), 1);
}

int32_t PrefManager::GetUpgradedFireRange() {
    return PlayerPrefs::GetInt(StringUtil::UPGRADELEVEL_FIRERANGE, DEFAULT_UPGRADE_LEVEL);
}
int32_t PrefManager::GetUpgradedFireRate() {
    return PlayerPrefs::GetInt(StringUtil::UPGRADELEVEL_FIRERATE, DEFAULT_UPGRADE_LEVEL);
}
int32_t PrefManager::GetUpgradedIncome() {
    return PlayerPrefs::GetInt(StringUtil::UPGRADELEVEL_INCOME, DEFAULT_UPGRADE_LEVEL);
}

int32_t PrefManager::GetUpgradeLevel(UpgradeType upgradeType) {
    const char* key = UpgradeKey(upgradeType);
    return key == nullptr ? 0 : PlayerPrefs::GetInt(key, DEFAULT_UPGRADE_LEVEL);
}

void PrefManager::UpdateUpgradeLevel(UpgradeType upgradeType) {
    const char* key = UpgradeKey(upgradeType);
    if (key == nullptr) return;
    PlayerPrefs::SetInt(key, WrappingAdd(PlayerPrefs::GetInt(key, DEFAULT_UPGRADE_LEVEL), 1));
}
