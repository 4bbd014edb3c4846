#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace {
// Longer intervals are a pause (a hidden page, a window being dragged), not the cost of a frame.
constexpr double LONGEST_FRAME_SECONDS = 0.5;
}  // namespace

RenderScale::RenderScale(Policy policy) : policy_(policy) {}

void RenderScale::SetPixelDensity(float pixelsPerPoint) {
    if (std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0.0f) density_ = pixelsPerPoint;
}

void RenderScale::SetDrawableSize(int width, int height) {
    size_ = {std::max(width, 1), std::max(height, 1)};
}

void RenderScale::Pin(std::optional<float> scale) {
    if (scale && !std::isfinite(*scale)) scale.reset();
    if (scale) scale = std::clamp(*scale, MIN_PINNED, 1.0f);
    pinned_ = scale;
    atCap_ = true;
    missedBefore_ = false;
    upWait_ = 0.0;
    justSteppedUp_ = false;
    quietSeconds_ = 0.0;
    ResetWindow();
}

float RenderScale::Cap() const {
    const double pixels = static_cast<double>(size_.x) * static_cast<double>(size_.y);
    const auto budget = static_cast<float>(std::sqrt(policy_.pixelBudget / pixels));
    return std::min({1.0f, budget, policy_.maxDensity / density_});
}

float RenderScale::Floor() const {
    return std::min(Cap(), policy_.floorDensity / density_);
}

float RenderScale::Scale() const {
    if (pinned_) return *pinned_;
    if (atCap_) return Cap();
    return std::clamp(scale_, Floor(), Cap());
}

glm::ivec2 RenderScale::SceneSize() const {
    const float scale = Scale();
    if (scale >= 1.0f) return size_;
    return {std::clamp(static_cast<int>(std::lround(static_cast<float>(size_.x) * scale)), 1, size_.x),
            std::clamp(static_cast<int>(std::lround(static_cast<float>(size_.y) * scale)), 1, size_.y)};
}

void RenderScale::StepTo(float scale, bool up) {
    const float now = Scale();
    // Within a hair of where it is (at the floor or the cap already): no step.
    if (std::abs(scale - now) < 1e-4f * now) return;
    scale_ = scale;
    atCap_ = up && scale >= Cap() * (1.0f - 1e-4f);
    justSteppedUp_ = up;
    quietSeconds_ = 0.0;
    ++steps_;
}

void RenderScale::ResetWindow() {
    windowSeconds_ = 0.0;
    frames_ = overFrames_ = missedFrames_ = roomyFrames_ = 0;
}

void RenderScale::AddFrame(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > LONGEST_FRAME_SECONDS) return;
    windowSeconds_ += seconds;
    ++frames_;
    if (seconds > policy_.frameBudget * policy_.overBudget) ++overFrames_;
    if (seconds > policy_.frameBudget * policy_.missedBy) ++missedFrames_;
    if (seconds < policy_.frameBudget * policy_.headroom) ++roomyFrames_;
    if (windowSeconds_ < policy_.window) return;

    quietSeconds_ += windowSeconds_;
    // Most of the window's frames, or more than a few far over for two windows running (or the
    // first after a step up): a spike or two, or a stall (a level loading), moves nothing.
    const bool afterStepUp = justSteppedUp_;
    const bool missed =
        static_cast<double>(missedFrames_) > policy_.missedShare * static_cast<double>(frames_);
    const bool over = overFrames_ * 2 > frames_ || (missed && (missedBefore_ || afterStepUp));
    missedBefore_ = missed && !over;  // a step starts the count again
    const bool roomy = roomyFrames_ * 2 > frames_;
    justSteppedUp_ = false;
    ResetWindow();
    if (pinned_) return;
    const float now = Scale();
    if (over) {
        // The step up did not fit: wait longer before the next one, so the scale settles.
        if (afterStepUp)
            upWait_ = std::min(std::max(upWait_, policy_.probeAfter) * 2.0, policy_.maxProbeAfter);
        StepTo(std::max(Floor(), now * policy_.step), false);
    } else if ((roomy && quietSeconds_ >= upWait_) ||
               quietSeconds_ >= std::max(policy_.probeAfter, upWait_)) {
        StepTo(std::min(Cap(), now / policy_.step), true);
    }
}
