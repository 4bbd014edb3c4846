/*
 * Shows the payout over the money pile and hides it again, driven by two signals. GiveTheMoney
 * carries the pile's world position over to the interface and starts a pop and a rise together;
 * CollectAllMonies shrinks the label and then switches it off. The object's active flag links the
 * two handlers: collection does nothing while it is off.
 */
#include "game/table/PayoutLabel.h"

#include "game/frame/ActionManager.h"
#include "game/table/Money.h"
#include "game/table/ObjectManager.h"
#include "game/table/Payout.h"
#include "game/table/ProductManager.h"
#include "game/util/EnumExtension.h"
#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

void PayoutLabel::Awake() {
    gameObject().SetActive(false);
    ActionManager::GiveTheMoney.Connect<&PayoutLabel::OnGiveTheMoney>(this);
    ActionManager::CollectAllMonies.Connect<&PayoutLabel::OnCollectAllMonies>(this);
}

void PayoutLabel::OnGiveTheMoney() {
    ProductManager* table = ProductManager::Instance();
    ObjectManager* objects = ObjectManager::Instance();
    Camera* main = Camera::Main();
    Camera* ortho = objects ? objects->OrthoCamera() : nullptr;
    Transform* spawn = table ? table->spawnPoint.Get() : nullptr;
    // Checked before anything is touched, so a missing service, camera or spawn point leaves the
    // label inactive.
    if (table == nullptr || main == nullptr || ortho == nullptr || spawn == nullptr) return;

    if (Label* label = gameObject().GetComponentInChildren<Label>(true))
        label->SetText("+" + EnumExtension::ToMoney(PayoutOf(table->Products())));
    // The pile's middle on screen, in the interface's world at the label's own depth.
    const glm::vec3 screen = main->WorldToScreenPoint(Money::PileCentre(*spawn));
    const glm::vec3 onUi = ortho->ScreenToWorldPoint(screen);
    Transform& self = transform();
    gameObject().SetActive(true);
    self.SetPosition({onUi.x, onUi.y, self.Position().z});
    // Read back after SetPosition, so the offsets are in canvas units: the label starts 120 above
    // the pile's middle and ends at 120 + 110 = 230.
    const glm::vec3 start = self.LocalPosition() + glm::vec3(0.0f, ABOVE_PILE_CANVAS_UNITS, 0.0f);
    self.SetLocalPosition(start);
    Tweens::LocalMove(self, start + glm::vec3(0.0f, RISE_CANVAS_UNITS, 0.0f), RISE_SECONDS)
        .SetEase(Ease::OutQuad)
        .SetId(this);
    Tweens::ScaleFrom(self, 0.0f, POP_SECONDS).SetEase(Motion::PopIn()).SetId(this);
}

void PayoutLabel::OnCollectAllMonies() {
    if (!gameObject().ActiveSelf()) return;
    // Deactivation waits for the tween to end; switching the object off here would cut the shrink
    // short.
    Tweens::Scale(transform(), 0.0f, HIDE_SECONDS)
        .SetEase(Motion::FoldAway())
        .SetId(this)
        .OnComplete(WhileAlive(this, [](PayoutLabel& self) { self.gameObject().SetActive(false); }));
}
