/*
 * Runs the countdown from hidden display to payout: Awake hides the display and subscribes, the
 * order's completion shows it and starts the fill tween, and that tween's end raises the payout
 * event.
 */
#include "game/table/CountdownController.h"

#include "game/frame/ActionManager.h"
#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace {
constexpr float POP_SECONDS = 0.2f;
}

void CountdownController::Awake() {
    if (Transform* display = parent.Get()) display->gameObject().SetActive(false);
    ActionManager::OrderComplated.Connect<&CountdownController::OnOrderComplated>(this);
}

void CountdownController::OnOrderComplated() {
    if (Transform* display = parent.Get()) {
        display->gameObject().SetActive(true);
        Tweens::ScaleFrom(*display, 0.0f, POP_SECONDS).SetEase(Motion::PopIn()).SetId(this);
    }
    // The tween holds its own reference and looks the image up at each step, so a ring destroyed
    // midway is skipped.
    Ref<Image> ring = filledImage;
    // The start value is a fixed 0, so the ring fills from empty whatever it showed before.
    Tweens::To([] { return 0.0f; },
               [ring](float fill) {
                   if (Image* image = ring.Get()) image->SetFillAmount(fill);
               },
               1.0f, countDownTime)
        .SetEase(Ease::Linear)
        .SetId(this)
        .SetOwner(Ref<Object>(this))
        // The owner keeps this from running once the countdown is gone.
        .OnComplete(WhileAlive(this, [](CountdownController& self) {
            if (!ActionManager::GiveTheMoney.IsEmpty()) ActionManager::GiveTheMoney.Invoke();
            Tweens::Scale(self.transform(), 0.0f, POP_SECONDS).SetEase(Motion::FoldAway()).SetId(&self);
        }));
}
