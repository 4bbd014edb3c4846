/*
 * Runs a modal settings panel that freezes game time while it is shown, with a second question
 * inside it that guards the progress reset. Open saves the time scale and hides the guide's hand;
 * Close and OnDestroy both go through Resume, which puts the two back. The reset works only from
 * the question, and the question opens only from the open panel, so the buttons' handlers check
 * those states themselves.
 */
#include "game/screen/SettingsPanel.h"

#include <string>

#include "game/persistence/PrefManager.h"
#include "game/persistence/ProgressReset.h"
#include "game/persistence/StringUtil.h"
#include "game/screen/SettingSwitch.h"
#include "game/screen/TutorialController.h"
#include "game/util/ButtonListening.h"
#include "game/util/EnumExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"

namespace {
// The tabs bought: the free ones are never recorded in the preference store, and a bought tab that
// only the game data listed is recorded there too once the scene has read the data.
int TabsBought() {
    const std::string prefix = StringUtil::PREF_UNLOCKEDTAB;
    int bought = 0;
    for (const std::string& key : PlayerPrefs::Keys()) {
        // The key must be longer than the prefix, so the bare prefix is not counted, and neither
        // is a tab whose stored value is 0.
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            PlayerPrefs::GetInt(key, 0) != 0)
            ++bought;
    }
    return bought;
}
}  // namespace

void SettingsPanel::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    ListenToOwnButton<&SettingsPanel::Open>(this, "SettingsPanel");
    for (const Ref<Button>& closer : {closeButton, outsideButton})
        ListenToClicks<&SettingsPanel::Close>(closer.Get(), this);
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
    // A repeated tap on the gear while the panel shows ends here and leaves the saved state alone.
    if (shown == nullptr || shown->ActiveSelf()) return;
    for (const Ref<SettingSwitch>& row : switches) {
        if (SettingSwitch* setting = row.Get()) setting->ShowState();
    }
    // The question may still be active from an earlier visit, so each opening begins with the
    // switches.
    if (resetQuestion) resetQuestion->SetActive(false);
    shown->SetActive(true);
    // The guide's hand is drawn over the whole interface: it waits hidden until the panel closes.
    if (TutorialController* guide = TutorialController::Instance(); guide != nullptr && guide->tutorialHand) {
        GameObject& hand = guide->tutorialHand->gameObject();
        // Only a hand that was showing is remembered, so closing the panel does not reveal one
        // that was already hidden.
        if (hand.ActiveSelf()) {
            hand.SetActive(false);
            hiddenHand_ = &hand;
        }
    }
    // The flag keeps the saved scale from being overwritten while paused: a second save would
    // record 0, and Resume would then leave the game frozen.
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

// May run more than once, as when a closed panel is later destroyed: the hand reference and the
// flag are cleared on the first run, so a later one does not overwrite a time scale set since.
void SettingsPanel::Resume() {
    if (GameObject* hand = hiddenHand_.Get()) hand->SetActive(true);
    hiddenHand_ = nullptr;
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
    // The text is built anew at each asking, so it names the current level, money and tabs.
    if (Label* text = resetText.Get()) text->SetText(LostProgress());
    question->SetActive(true);
}

void SettingsPanel::CancelReset() {
    // Only the question goes; the panel stays open and the game stays paused.
    if (resetQuestion) resetQuestion->SetActive(false);
}

bool SettingsPanel::AskingReset() const {
    return IsOpen() && resetQuestion && resetQuestion->ActiveSelf();
}

void SettingsPanel::ConfirmReset() {
    if (!AskingReset()) return;
    ProgressReset::Reset();
    // Progress is reset before the scene loads, so that the new scene starts from the reset
    // values, and closing first gives back the time scale, which is global and not part of the
    // scene.
    Close();
    SceneManager::LoadScene(StringUtil::SCENE_NAME);
}

std::string SettingsPanel::LostProgress() {
    const int tabs = TabsBought();
    std::string lost = "Level " + std::to_string(PrefManager::GetLevel()) + ", " +
                       EnumExtension::ToMoney(PrefManager::GetMoney());
    // With no bought tabs this part is left out; 1 gives "1 bought tab" and 2 gives "2 bought
    // tabs".
    if (tabs > 0) lost += ", " + std::to_string(tabs) + (tabs == 1 ? " bought tab" : " bought tabs");
    return lost + " and the guide's progress are lost; you start again at level 1. Settings stay.";
}
