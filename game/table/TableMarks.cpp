/*
 * Poses marks and animates them with tweens. Flash runs the whole life of a passing mark: PopIn
 * scales it up, then a rise and a fade run side by side after the same delay, and the end of the
 * fade destroys the object. The fade's callbacks hold a Ref and test it, because the mark may be
 * gone before they run.
 */
#include "game/table/TableMarks.h"

#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace TableMarks {

void FaceTheCamera(Transform& mark) {
    if (const Camera* camera = Camera::Main()) mark.SetRotation(camera->transform().Rotation());
}

void PopIn(Transform& mark, float delay) {
    // Read before the scale is zeroed, since it is the tween's target; the mark must be at its
    // full size when this is called.
    const glm::vec3 scale = mark.LocalScale();
    mark.SetLocalScale(glm::vec3(0.0f));
    Tweens::Scale(mark, scale, POP_SECONDS).SetEase(Motion::PopIn()).SetDelay(delay);
}

void SetAlpha(GameObject& mark, float alpha) {
    for (SpriteRenderer* sprite : mark.GetComponentsInChildren<SpriteRenderer>(true)) {
        glm::vec4 color = sprite->Color();
        color.a = alpha;
        sprite->SetColor(color);
    }
}

void Flash(GameObject& mark, float hold) {
    PopIn(mark.transform());
    const Ref<GameObject> owner(&mark);
    // With hold = 1, the rise and the fade start at 1.25 s and end at 1.75 s.
    const float fadeFrom = POP_SECONDS + hold;
    Tweens::Move(mark.transform(), glm::vec3(0.0f, RISE, 0.0f), FADE_SECONDS)
        .SetRelative()
        .SetDelay(fadeFrom)
        .SetEase(Ease::OutQuad);
    Tweens::To([] { return 1.0f; },
               [owner](float alpha) {
                   if (owner) SetAlpha(*owner.Get(), alpha);
               },
               0.0f, FADE_SECONDS)
        .SetOwner(Ref<Object>(&mark))
        .SetDelay(fadeFrom)
        .SetEase(Ease::InQuad)
        .OnComplete([owner] {
            if (owner) Object::Destroy(owner.Get());
        });
}

}  // namespace TableMarks
