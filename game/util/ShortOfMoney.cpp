/*
 * Answers an unaffordable tap with tweens that share the caller's tag: a shake, the note's pop-in
 * and a timer that hides the note. Show kills whatever still runs under that tag before it starts
 * them, so repeated taps do not pile up.
 */
#include "game/util/ShortOfMoney.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game/util/EnumExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

namespace {
// The note pops in from this much of its size.
constexpr float NOTE_POP_FROM = 0.6f;
constexpr float NOTE_POP_SECONDS = 0.2f;
}  // namespace

std::string ShortOfMoney::NoteText(float missing) {
    return EnumExtension::ToMoney(missing) + " more";
}

Tween ShakeX(Transform& shaken, float restX, float canvasUnits, float seconds, int swings) {
    Ref<Transform> target = &shaken;
    return Tweens::To([] { return 0.0f; },
                      [target, restX, canvasUnits, swings](float t) {
                          Transform* moved = target.Get();
                          if (moved == nullptr) return;
                          // With 22 units and 4 swings, t = 1/16 is the first peak: sine 1, offset
                          // 22 * 15/16 = 20.6. At t = 1 the factor 1 - t is 0, so x ends at restX.
                          const float swing = std::sin(t * glm::two_pi<float>() * static_cast<float>(swings));
                          glm::vec3 position = moved->LocalPosition();
                          position.x = restX + canvasUnits * (1.0f - t) * swing;
                          moved->SetLocalPosition(position);
                      },
                      1.0f, seconds)
        .SetEase(Ease::Linear);
}

void ShortOfMoney::Show(Transform& shaken, float restX, GameObject* note, Label* text, float missing,
                        const void* tag) {
    Tweens::Kill(tag);
    ShakeX(shaken, restX, SHAKE_CANVAS_UNITS, SHAKE_SECONDS, SHAKE_SWINGS).SetId(tag);
    if (text != nullptr) text->SetText(NoteText(missing));
    if (note == nullptr) return;
    note->SetActive(true);
    Transform& popped = note->transform();
    // A pop-in killed halfway may have left the note at part size.
    popped.SetLocalScale(glm::vec3(1.0f));
    Tweens::ScaleFrom(popped, NOTE_POP_FROM, NOTE_POP_SECONDS).SetEase(Ease::OutBack).SetId(tag);
    Ref<GameObject> shown = note;
    // An empty tween used as a timer; carrying the tag, it is killed by the next Show instead of
    // hiding the new note early.
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, NOTE_SECONDS)
        .SetId(tag)
        .SetOwner(Ref<Object>(note))
        .OnComplete([shown] {
            if (shown) shown->SetActive(false);
        });
}
