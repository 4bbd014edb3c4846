#include "game/screen/SettingsPanel.h"

#include <set>

#include "game/frame/ActionManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "game/persistence/ProgressReset.h"
#include "game/persistence/StringUtil.h"
#include "game/screen/SettingSwitch.h"
#include "game/util/ButtonListening.h"
#include "game/util/EnumExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"

namespace {
// Positions of the tabs bought: those the preference store records and those the game data lists
// (a tab listed in either is unlocked).
size_t TabsBought() {
    std::set<std::string> keys;
    const std::string prefix = StringUtil::PREF_UNLOCKEDTAB;
    for (const std::string& key : PlayerPrefs::Keys()) {
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            PlayerPrefs::GetInt(key, 0) != 0)
            keys.insert(key.substr(prefix.size()));
    }
    if (!ActionManager::GameData.IsEmpty()) {
        if (const std::shared_ptr<GameData> data = ActionManager::GameData.Invoke()) {
            for (const int32_t position : data->purchasedProductsIndex) keys.insert(std::to_string(position));
        }
    }
    return keys.size();
}
}  // namespace

void SettingsPanel::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    ListenToOwnButton<&SettingsPanel::Open>(this, "SettingsPanel");
    for (const Ref<Button>& closer : {closeButton, outsideButton}) ListenToClicks<&SettingsPanel::Close>(closer.Get(), this);
    ListenToClicks<&SettingsPanel::AskReset>(resetButton.Get(), this);
    ListenToClicks<&SettingsPanel::ConfirmReset>(confirmResetButton.Get(), this);
    for (const Ref<Button>& closer : {cancelResetButton, outsideQuestionButton})
        ListenToClicks<&SettingsPanel::CancelReset>(closer.Get(), this);
}

void SettingsPanel::Start() {
    if (panel) panel->SetActive(false);
    if (resetQuestion) resetQuestion->SetActive(false);
}

void SettingsPanel::OnDestroy() {
    Resume();
}

void SettingsPanel::Open() {
    GameObject* shown = panel.Get();
    if (shown == nullptr || shown->ActiveSelf()) return;
    for (const Ref<SettingSwitch>& row : switches) {
        if (SettingSwitch* setting = row.Get()) setting->ShowState();
    }
    if (resetQuestion) resetQuestion->SetActive(false);
    shown->SetActive(true);
    if (!paused_) {
        timeScaleBefore_ = Time::timeScale();
        Time::SetTimeScale(0.0f);
        paused_ = true;
    }
}

void SettingsPanel::Close() {
    if (panel) panel->SetActive(false);
    if (resetQuestion) resetQuestion->SetActive(false);
    Resume();
}

void SettingsPanel::Resume() {
    if (!paused_) return;
    paused_ = false;
    Time::SetTimeScale(timeScaleBefore_);
}

bool SettingsPanel::IsOpen() const {
    return panel && panel->ActiveSelf();
}

void SettingsPanel::AskReset() {
    GameObject* question = resetQuestion.Get();
    if (!IsOpen() || question == nullptr) return;
    if (Label* text = resetText.Get()) text->SetText(LostProgress());
    question->SetActive(true);
}

void SettingsPanel::CancelReset() {
    if (resetQuestion) resetQuestion->SetActive(false);
}

bool SettingsPanel::AskingReset() const {
    return IsOpen() && resetQuestion && resetQuestion->ActiveSelf();
}

void SettingsPanel::ConfirmReset() {
    if (!AskingReset()) return;
    ProgressReset::Reset();
    Close();
    SceneManager::LoadScene(StringUtil::SCENE_NAME);
}

std::string SettingsPanel::LostProgress() {
    const size_t tabs = TabsBought();
    std::string lost = "Level " + std::to_string(PrefManager::GetLevel()) + ", " +
                       EnumExtension::ToMoney(PrefManager::GetMoney());
    if (tabs > 0) lost += ", " + std::to_string(tabs) + (tabs == 1 ? " bought tab" : " bought tabs");
    return lost + " and the guide's progress are lost; you start again at level 1. Settings stay.";
}
