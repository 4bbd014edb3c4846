/*
 * Brings the panels in and out as the level starts, finishes choosing, is won or is lost, and
 * keeps the stored balance and its counter together. Start hides what is not needed yet and
 * subscribes to the game manager's events, whose handlers then show the panels with tweens. Money
 * comes in as signed changes through SetMoney, which stores the new balance at once and lets the
 * label count up or down after it.
 */
#include "game/screen/CanvasManager.h"

#include <string>

#include "game/frame/ActionManager.h"
#include "game/frame/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/MoneyCount.h"
#include "game/util/EnumExtension.h"
#include "game/util/GameObjectExtension.h"
#include "game/util/Motion.h"
#include "game/util/ShortOfMoney.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

namespace {
constexpr float PANEL_SECONDS = 0.35f;
constexpr float UNDO_GROW_SECONDS = 0.25f;
}  // namespace

void CanvasManager::Awake() {
    if (!ClaimInstance()) Object::Destroy(&gameObject());
    ActionManager::SetMoney.Connect<&CanvasManager::SetMoney>(this);
    ActionManager::ProductChoisingComplated.Connect<&CanvasManager::OnProductChoisingComplated>(this);
    ActionManager::CollectAllMonies.Connect<&CanvasManager::OnCollectAllMonies>(this);
}

void CanvasManager::Start() {
    SetLevelText();
    for (const Ref<GameObject>& panel :
         {gameWinPanel, gameFailPanel, productionPanel, undoButton, restartButton}) {
        if (panel) panel->SetActive(false);
    }
    // Folded flat, so the ScaleY tween in OnGameStart has a height of 0 to unfold from.
    if (productionPanel) productionPanel->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    ShowMoney(PrefManager::GetMoney());
    // Kept as the resting scale that OnMoneyArrived enlarges and returns to.
    if (const Transform* area = GetMoneyArea()) counterScale_ = area->LocalScale();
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

// The label's parent stands for the whole counter, so a pulse scales everything under it and not
// the digits alone. Null without a label.
Transform* CanvasManager::GetMoneyArea() const {
    Label* label = moneyText.Get();
    return label ? label->transform().Parent() : nullptr;
}

void CanvasManager::OnGameStart() {
    if (GameObject* panel = productionPanel.Get()) {
        panel->SetActive(true);
        Tweens::ScaleY(panel->transform(), 1.0f, PANEL_SECONDS)
            .SetEase(Motion::PopIn())
            .SetId(&panel->transform());
    }
    for (const Ref<GameObject>& grown : {undoButton, restartButton}) {
        if (GameObject* button = grown.Get()) {
            button->SetActive(true);
            // Read before the scale is set to zero, because this is the size the button grows back
            // to.
            const glm::vec3 shown = button->transform().LocalScale();
            button->transform().SetLocalScale(glm::vec3(0.0f));
            Tweens::Scale(button->transform(), shown, UNDO_GROW_SECONDS)
                .SetEase(Motion::PopIn())
                .SetId(&button->transform());
        }
    }
}

void CanvasManager::OnProductChoisingComplated() {
    if (GameObject* panel = productionPanel.Get()) {
        // The panel is hidden when the fold completes; hiding it at once would cut the animation
        // off. The callback holds its own Ref, so a panel destroyed meanwhile is skipped.
        Tweens::ScaleY(panel->transform(), 0.0f, PANEL_SECONDS)
            .SetEase(Motion::FoldAway())
            .SetId(this)
            .OnComplete([ref = productionPanel] {
                if (ref) ref->SetActive(false);
            });
    }
    // The restart button is not folded here; it stays until the level is won or lost.
    for (const Ref<GameObject>& folded : {undoButton, ordersPanel}) {
        if (GameObject* object = folded.Get()) {
            Tweens::Scale(object->transform(), 0.0f, PANEL_SECONDS)
                .SetEase(Motion::FoldAway())
                .SetId(this)
                .OnComplete([folded] {
                    if (folded) folded->SetActive(false);
                });
        }
    }
}

void CanvasManager::OnGameWin() {
    if (restartButton) restartButton->SetActive(false);
    // Shows the gains alone: changes of +50, -30 and +20 give 70, since SetMoney leaves spending
    // out of this sum.
    if (Label* earned = earnedText.Get()) earned->SetText("+" + EnumExtension::ToMoney(levelEarnings_));
    if (GameObject* panel = gameWinPanel.Get()) {
        panel->SetActive(true);
        panel->transform().SetLocalScale(glm::vec3(0.0f));
        Tweens::Scale(panel->transform(), 1.0f, PANEL_SECONDS)
            .SetEase(Motion::PopIn())
            .SetId(&panel->transform());
    }
    if (!ActionManager::GetParticle.IsEmpty()) {
        GameObject* effect =
            ActionManager::GetParticle.Invoke(ParticleType::PacketClosed, transform().Position(), nullptr);
        if (effect != nullptr) {
            GameObjectExtension::SetLayerRecursively(*effect, "UI");
            // Into the panel, before its title in the drawing order: the confetti falls behind the text.
            if (Transform* behindText = confettiParent.Get()) {
                Transform& confetti = effect->transform();
                // The pose is reset after the parent changes, so these values are measured from
                // the new parent: the effect sits at its origin, unturned and at scale 1.
                confetti.SetParent(behindText, false);
                confetti.SetLocalPosition(glm::vec3(0.0f));
                confetti.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                confetti.SetLocalScale(glm::vec3(1.0f));
            }
        }
    }
}

void CanvasManager::OnGameFail() {
    if (restartButton) restartButton->SetActive(false);
    if (GameObject* panel = gameFailPanel.Get()) {
        panel->SetActive(true);
        panel->transform().SetLocalScale(glm::vec3(0.0f));
        Tweens::Scale(panel->transform(), 1.0f, PANEL_SECONDS)
            .SetEase(Motion::PopIn())
            .SetId(&panel->transform());
        // With reduced motion the shake is left out, while the panel still pops in through the
        // tween above.
        if (!Motion::Reduced()) ShakeIn(*panel);
    }
    // Hidden at once, without the fold that follows a completed choosing.
    if (productionPanel) productionPanel->SetActive(false);
}

void CanvasManager::ShakeIn(GameObject& panel) {
    // The shake swings about this x, so it is read before the shake starts.
    const float restX = panel.transform().LocalPosition().x;
    ShakeX(panel.transform(), restX, SHAKE_CANVAS_UNITS, SHAKE_SECONDS, SHAKE_SWINGS).SetId(this);
}

void CanvasManager::OnCollectAllMonies() {
    Camera* camera = counterCamera.Get();
    GameObject* panel = counterPanel.Get();
    // Nothing happens unless both are set, so the panel does not change its layer without the
    // camera that is switched on with it.
    if (camera == nullptr || panel == nullptr) return;
    GameObjectExtension::SetLayerRecursively(*panel, COUNTER_LAYER);
    camera->SetEnabled(true);
}

void CanvasManager::OnMoneyArrived() {
    Transform* area = GetMoneyArea();
    if (area == nullptr) return;
    // Every arrival starts the pulse again from its peak, so twenty quick arrivals read as twenty beats.
    Tweens::Kill(&pulseTag_);
    // Enlarges the resting scale and not the current one, so a pulse cut short by the next arrival
    // does not make the counter grow step by step.
    area->SetLocalScale(counterScale_ * PULSE_SCALE);
    Tweens::Scale(*area, counterScale_, PULSE_SECONDS).SetEase(Ease::OutQuad).SetId(&pulseTag_);
}

// Takes a change, not a new balance: a payout is positive, and a tab bought for 50 arrives as -50.
void CanvasManager::SetMoney(float money) {
    // Stored at once: a payout just before the game closes is kept, and a second purchase in the same
    // moment is tested against the balance that the first one left.
    const float before = PrefManager::GetMoney();
    PrefManager::SetMoney(before + money);
    if (money > 0.0f) levelEarnings_ += money;
    // Without a label there is nothing to count, but the balance is already stored by now.
    if (!moneyText) return;
    // The tween's getter reads this field, so the count starts from the old balance.
    defaultMoney_ = before;
    const float after = before + money;
    // With 100 stored and a change of 50, the value runs from 100 to 150. At the end the stored
    // balance is shown in place of `after`, which another change during the count may have made
    // stale.
    Tweens::To(WhileAlive(this, [](CanvasManager& self) { return self.defaultMoney_; }),
               WhileAlive(this,
                          [before, after](CanvasManager& self, float value) {
                              self.defaultMoney_ = value;
                              self.ShowMoney(MoneyCount::ShownAmount(before, after, value));
                          }),
               after, MONEY_COUNT_SECONDS)
        .SetId(this)
        .SetOwner(Ref<Object>(this))
        .OnComplete(WhileAlive(this, [](CanvasManager& self) { self.ShowMoney(PrefManager::GetMoney()); }));
}
