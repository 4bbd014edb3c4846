/*
 * Empties the bar at level start and tweens its image's x scale to each requested value.
 */
#include "game/table/ProgressBar.h"

#include <algorithm>

#include "game/frame/Managers.h"
#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace {
constexpr float BAR_SECONDS = 0.5f;
}

void ProgressBar::Start() {
    if (Managers::CurrentLevelController() == nullptr) return;
    collectedObjects = 0;
    // This goes through the tween, so a bar left longer in the scene shrinks over BAR_SECONDS
    // instead of snapping to empty.
    SetProgress(0.0f);
}

void ProgressBar::SetProgress(float value) {
    Image* bar = progressBar.Get();
    if (bar == nullptr) return;
    Tweens::ScaleX(bar->transform(), std::min(value, 1.0f), BAR_SECONDS).SetEase(Motion::PopIn()).SetId(this);
}
