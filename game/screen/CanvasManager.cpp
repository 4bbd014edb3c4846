#include "game/screen/CanvasManager.h"

#include <cmath>
#include <string>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/util/EnumExtension.h"
#include "game/util/GameObjectExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

namespace {
constexpr float PANEL_SECONDS = 0.35f;
constexpr float UNDO_GROW_SECONDS = 0.25f;

// "$" and the nearest whole number, shown while the counter runs.
std::string WholeMoney(float amount) {
    return "$" + std::to_string(std::lround(amount));
}
}  // namespace

void CanvasManager::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    ActionManager::SetMoney.Connect<&CanvasManager::SetMoney>(this);
    ActionManager::ProductChoisingComplated.Connect<&CanvasManager::OnProductChoisingComplated>(this);
}

void CanvasManager::Start() {
    SetLevelText();
    for (const Ref<GameObject>& panel :
         {gameWinPanel, gameFailPanel, productionPanel, undoButton, restartButton}) {
        if (panel) panel->SetActive(false);
    }
    if (productionPanel) productionPanel->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    ShowMoney(PrefManager::GetMoney());
    gameManager = GameManager::Instance();
    if (GameManager* manager = gameManager.Get()) {
        manager->GameWin.Connect<&CanvasManager::OnGameWin>(this);
        manager->GameFail.Connect<&CanvasManager::OnGameFail>(this);
        manager->GameStart.Connect<&CanvasManager::OnGameStart>(this);
    }
}

void CanvasManager::SetLevelText() {
    if (Label* label = levelText.Get()) label->SetText("Level " + std::to_string(PrefManager::GetLevel()));
}

void CanvasManager::ShowMoney(float amount) {
    if (Label* label = moneyText.Get()) label->SetText(EnumExtension::ToMoney(amount));
}

Transform* CanvasManager::GetMoneyArea() const {
    Label* label = moneyText.Get();
    return label ? label->transform().Parent() : nullptr;
}

void CanvasManager::OnGameStart() {
    if (GameObject* panel = productionPanel.Get()) {
        panel->SetActive(true);
        Tweens::ScaleY(panel->transform(), 1.0f, PANEL_SECONDS).SetEase(Ease::OutBack).SetId(this);
    }
    for (const Ref<GameObject>& grown : {undoButton, restartButton}) {
        if (GameObject* button = grown.Get()) {
            button->SetActive(true);
            const glm::vec3 shown = button->transform().LocalScale();
            button->transform().SetLocalScale(glm::vec3(0.0f));
            Tweens::Scale(button->transform(), shown, UNDO_GROW_SECONDS).SetEase(Ease::OutBack);
        }
    }
}

void CanvasManager::OnProductChoisingComplated() {
    if (GameObject* panel = productionPanel.Get()) {
        Tweens::ScaleY(panel->transform(), 0.0f, PANEL_SECONDS)
            .SetEase(Ease::InBack)
            .SetId(this)
            .OnComplete([ref = productionPanel] {
                if (ref) ref->SetActive(false);
            });
    }
    for (const Ref<GameObject>& folded : {undoButton, ordersPanel}) {
        if (GameObject* object = folded.Get()) {
            Tweens::Scale(object->transform(), 0.0f, PANEL_SECONDS)
                .SetEase(Ease::InBack)
                .SetId(this)
                .OnComplete([folded] {
                    if (folded) folded->SetActive(false);
                });
        }
    }
}

void CanvasManager::OnGameWin() {
    if (restartButton) restartButton->SetActive(false);
    if (GameObject* panel = gameWinPanel.Get()) {
        panel->SetActive(true);
        panel->transform().SetLocalScale(glm::vec3(0.0f));
        Tweens::Scale(panel->transform(), 1.0f, PANEL_SECONDS).SetEase(Ease::OutBack);
    }
    if (!ActionManager::GetParticle.IsEmpty()) {
        GameObject* effect =
            ActionManager::GetParticle.Invoke(ParticleType::PacketClosed, transform().Position(), nullptr);
        if (effect != nullptr) GameObjectExtension::SetLayerRecursively(*effect, "UI");
    }
}

void CanvasManager::OnGameFail() {
    if (restartButton) restartButton->SetActive(false);
    if (GameObject* panel = gameFailPanel.Get()) {
        panel->SetActive(true);
        panel->transform().SetLocalScale(glm::vec3(0.0f));
        Tweens::Scale(panel->transform(), 1.0f, PANEL_SECONDS).SetEase(Ease::OutBack);
    }
    if (productionPanel) productionPanel->SetActive(false);
}

void CanvasManager::SetMoney(float money) {
    // Stored at once: a payout just before the game closes is kept, and a second purchase in the same
    // moment is tested against the balance that the first one left.
    const float before = PrefManager::GetMoney();
    PrefManager::SetMoney(before + money);
    if (!moneyText) return;
    defaultMoney_ = before;
    Tweens::To(WhileAlive(this, [](CanvasManager& self) { return self.defaultMoney_; }),
               WhileAlive(this,
                          [](CanvasManager& self, float value) {
                              self.defaultMoney_ = value;
                              if (Label* label = self.moneyText.Get()) label->SetText(WholeMoney(value));
                          }),
               before + money, MONEY_COUNT_SECONDS)
        .SetId(this)
        .SetOwner(Ref<Object>(this))
        .OnComplete(WhileAlive(this, [](CanvasManager& self) { self.ShowMoney(PrefManager::GetMoney()); }));
}
