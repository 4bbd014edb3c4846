#pragma once
// `Tweens`: the game's tween manager behind static calls, e.g.
//     Tweens::Move(transform(), target, 0.5f).SetEase(Ease::InQuad).SetId(this).OnComplete([this] { ... });
//     Tweens::Kill(this);   // every tween this component tagged with its identity
// The calls are those of `TweenManager` (TweenManager.h), whose header holds the lifecycle contract.
#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

class Transform;
class RectTransform;

// The game's tween manager. The front end (and every test that runs frames) calls `Install` once at
// start-up; tweens made before that wait until it is installed. Creation calls do not install it
// themselves: the engine's system list must not grow while the frame loop walks it (a tween may be
// made in a trigger call, inside the physics system's step).
class Tweens {
public:
    static TweenManager& Manager();
    // Registers the manager with the engine's frame loop; calling it again changes nothing.
    static void Install();

    static Tween Move(Transform& transform, const glm::vec3& position, float duration) {
        return Manager().Move(transform, position, duration);
    }
    static Tween MoveX(Transform& transform, float x, float duration) {
        return Manager().MoveX(transform, x, duration);
    }
    static Tween LocalMove(Transform& transform, const glm::vec3& position, float duration) {
        return Manager().LocalMove(transform, position, duration);
    }
    static Tween LocalMoveX(Transform& transform, float x, float duration) {
        return Manager().LocalMoveX(transform, x, duration);
    }
    static Tween RotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
        return Manager().RotateTo(transform, eulerDegrees, duration);
    }
    static Tween LocalRotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
        return Manager().LocalRotateTo(transform, eulerDegrees, duration);
    }
    static Tween Scale(Transform& transform, const glm::vec3& scale, float duration) {
        return Manager().Scale(transform, scale, duration);
    }
    static Tween Scale(Transform& transform, float uniformScale, float duration) {
        return Manager().Scale(transform, uniformScale, duration);
    }
    static Tween ScaleX(Transform& transform, float x, float duration) {
        return Manager().ScaleX(transform, x, duration);
    }
    static Tween ScaleY(Transform& transform, float y, float duration) {
        return Manager().ScaleY(transform, y, duration);
    }
    static Tween ScaleZ(Transform& transform, float z, float duration) {
        return Manager().ScaleZ(transform, z, duration);
    }
    static Tween ScaleFrom(Transform& transform, const glm::vec3& from, float duration) {
        return Manager().ScaleFrom(transform, from, duration);
    }
    static Tween ScaleFrom(Transform& transform, float uniformFrom, float duration) {
        return Manager().ScaleFrom(transform, uniformFrom, duration);
    }
    static Tween Size(RectTransform& rect, const glm::vec2& size, float duration) {
        return Manager().Size(rect, size, duration);
    }
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
        return Manager().To(std::move(getter), std::move(setter), end, duration);
    }
    static Tween Path(Transform& transform, std::span<const glm::vec3> points, float duration,
                      int resolution = 10) {
        return Manager().Path(transform, points, duration, resolution);
    }

    static int Complete(TweenId id, bool withCallbacks = false) {
        return Manager().Complete(id, withCallbacks);
    }
    static int Complete(const void* owner, bool withCallbacks = false) {
        return Manager().Complete(TweenIdOf(owner), withCallbacks);
    }
    static int Kill(TweenId id) { return Manager().Kill(id); }
    static int Kill(const void* owner) { return Manager().Kill(TweenIdOf(owner)); }
    static int CompleteAll(bool withCallbacks = false) { return Manager().CompleteAll(withCallbacks); }
    static int KillAll() { return Manager().KillAll(); }
    static bool IsTweening(TweenId id) { return Manager().IsTweening(id); }
    static bool IsTweening(const void* owner) { return Manager().IsTweening(TweenIdOf(owner)); }
    static int RunningCount() { return Manager().RunningCount(); }
};
