/*
 * Takes the box from growing into view, through closing and being taped shut, to sliding away with
 * its products. BoxClosed makes the tape head ready and, after a short delay, sets canTouch, which
 * opens the part of Update that reads the pointer. From then on a press, a hold and a release go
 * to Grab, Follow and Let, which meet in one shared value, the head's local x. Update compares
 * that x with the seal position each frame while canTouch is set, so a dragged head and one
 * carried by a tween seal the same way. TapeComplated then ends the input and raises the event
 * after a delay, and OrderComplated expects the trail where TapeComplated put it.
 */
#include "game/table/Box.h"

#include <algorithm>
#include <cmath>

#include "game/frame/ActionManager.h"
#include "game/table/BoxGeometry.h"
#include "game/table/GameProduct.h"
#include "game/table/ObjectManager.h"
#include "game/table/TableMarks.h"
#include "game/util/Motion.h"
#include "game/util/RunExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float GROW_SECONDS = 0.3f;
constexpr float TOUCH_DELAY_SECONDS = 0.25f;  // after the close animation, before the swipe counts
// A released head runs on to the end, or back to the start, at this speed: the whole way in about a
// third of a second, a short way quicker. Local units per second.
constexpr float RUN_ON_SPEED = 4.0f;
// Local units per second as well: a head let go 0.3 units from the start is back in 0.1 seconds.
constexpr float SPRING_BACK_SPEED = 3.0f;
constexpr float HEAD_SHRINK_SECONDS = 0.2f;
constexpr float LABEL_POP_SECONDS = 0.2f;
// Counted from the seal. Head shrink and label pop take 0.2 + 0.2 = 0.4 seconds of it, so the
// finished label stands for about 0.15 seconds before the event.
constexpr float ORDER_COMPLATED_DELAY_SECONDS = 0.55f;
constexpr float LEAVE_SECONDS = 0.75f;
}  // namespace

void Box::Awake() {
    if (Transform* head = tape.Get()) head->gameObject().SetActive(false);
    if (Transform* arrow = swipeArrow.Get()) arrow->gameObject().SetActive(false);
    boxAnimator = gameObject().GetComponent<Animator>();
    // The placed scale has to be read before the next line zeroes it: Init grows the box back to
    // this value and BoxClosed squashes relative to it.
    defaultScale = transform().LocalScale();
    transform().SetLocalScale(glm::vec3(0.0f));
}

void Box::Start() {
    if (ObjectManager* objects = ObjectManager::Instance()) orthoCam = objects->OrthoCamera();
    if (Transform* head = tape.Get()) {
        // Awake has already switched the head off, so the search has to take in inactive objects.
        tapeTrail = head->gameObject().GetComponentInChildren<TrailRenderer>(true);
        if (TrailRenderer* trail = tapeTrail.Get()) trail->Clear();
    }
    if (Transform* shown = label.Get()) shown->gameObject().SetActive(false);
}

void Box::Init() {
    Tweens::Scale(transform(), defaultScale, GROW_SECONDS).SetEase(Ease::OutBack).SetId(this);
    if (Animator* animator = boxAnimator.Get()) animator->Play(0);
}

void Box::AddProduct(GameProduct& product) {
    products.emplace_back(&product);
}

void Box::Close() {
    if (Animator* animator = boxAnimator.Get()) animator->SetTrigger(BoxGeometry::CLOSE_TRIGGER);
}

void Box::BoxClosed() {
    if (Transform* head = tape.Get()) {
        head->gameObject().SetActive(true);
        head->SetLocalPosition(BoxGeometry::TAPE_START);
    }
    // Cleared after the head has been put at its start, so that the jump there leaves no ribbon
    // behind.
    if (TrailRenderer* trail = tapeTrail.Get()) trail->Clear();
    // The last flap has landed: the box gives under it and springs back.
    const glm::vec3 squashed =
        defaultScale * glm::vec3(1.0f + 0.5f * CLOSE_SQUASH, 1.0f - CLOSE_SQUASH, 1.0f + 0.5f * CLOSE_SQUASH);
    // With a squash of 0.12 the tween starts at 1.06 times the placed width and depth and 0.88
    // times the height.
    Tweens::Scale(transform(), defaultScale, CLOSE_SQUASH_SECONDS)
        .From(squashed)
        .SetEase(Ease::OutBack)
        .SetId(this);
    RunExtension::After(TOUCH_DELAY_SECONDS, WhileAlive(this, [](Box& self) {
                            self.canTouch = true;
                            self.ShowSwipeArrow(true);
                            // A press already held now has no press frame: it grabs the head here.
                            if (Pointer::GetButton()) self.Grab();
                        }));
}

// Projects both ends of the head's way to the screen and divides their distance in x by the length
// of the way. If the ends lay 300 pixels apart on a way of 2 units, the result would be 150. The
// result is always above zero, since Follow divides by it.
float Box::PixelsPerTapeUnit() const {
    const Transform* head = tape.Get();
    const Transform* parent = head ? head->Parent() : nullptr;
    if (const Camera* main = Camera::Main(); main != nullptr && parent != nullptr) {
        const glm::vec3 start = parent->TransformPoint(BoxGeometry::TAPE_START);
        const glm::vec3 end = parent->TransformPoint({BoxGeometry::TAPE_END_X, BoxGeometry::TAPE_Y, 0.0f});
        const float pixels = main->WorldToScreenPoint(end).x - main->WorldToScreenPoint(start).x;
        const float units = BoxGeometry::TAPE_END_X - BoxGeometry::TAPE_START_X;
        // A way that projects to a pixel or less, or runs leftwards on the screen, gives no usable
        // ratio and falls through to the other camera.
        if (std::isfinite(pixels) && pixels > 1.0f) return pixels / units;
    }
    // Under an orthographic projection a world unit covers the same number of pixels at any depth,
    // so the camera's own position serves as the reference point.
    if (const Camera* camera = orthoCam.Get()) {
        const glm::vec3 origin = camera->WorldToScreenPoint(camera->transform().Position());
        const glm::vec3 unit =
            camera->WorldToScreenPoint(camera->transform().Position() + glm::vec3(1, 0, 0));
        if (unit.x - origin.x > 0.0f) return unit.x - origin.x;
    }
    return 1.0f;
}

// Stores the pointer and the head as a pair. Follow measures from this pair, so the head does not
// jump when the press lands elsewhere on the screen.
void Box::Grab() {
    Transform* head = tape.Get();
    if (head == nullptr) return;
    Tweens::Kill(head);  // a run-on or spring-back under way stops under the finger
    holding = true;
    grabPointerX = Pointer::Position().x;
    grabTapeX = head->LocalPosition().x;
}

void Box::Follow() {
    Transform* head = tape.Get();
    if (head == nullptr) return;
    glm::vec3 local = head->LocalPosition();
    // Worked out from the grab each time, not added up frame by frame, so rounding does not build
    // up. At 150 pixels per unit, 75 pixels of travel put the head 0.5 units past where it was
    // grabbed. A finger that overshoots an end has to come back by the same amount before the head
    // moves again.
    local.x = std::clamp(grabTapeX + (Pointer::Position().x - grabPointerX) / PixelsPerTapeUnit(),
                         BoxGeometry::TAPE_START_X, BoxGeometry::TAPE_END_X);
    head->SetLocalPosition(local);
}

void Box::Let() {
    holding = false;
    Transform* head = tape.Get();
    if (head == nullptr) return;
    const float x = head->LocalPosition().x;
    const float share =
        (x - BoxGeometry::TAPE_START_X) / (BoxGeometry::TAPE_END_X - BoxGeometry::TAPE_START_X);
    if (share >= COMPLETE_SHARE) {
        // The time follows from the distance left: 0.6 units at speed 4 take 0.15 seconds. The
        // tween carries the head as its id, which is what Grab uses to stop it.
        Tweens::LocalMoveX(*head, BoxGeometry::TAPE_END_X, (BoxGeometry::TAPE_END_X - x) / RUN_ON_SPEED)
            .SetEase(Ease::OutQuad)
            .SetId(head);
        return;
    }
    // After a tap that did not move the head there is no way back to run.
    if (x <= BoxGeometry::TAPE_START_X) return;
    Tweens::LocalMoveX(*head, BoxGeometry::TAPE_START_X, (x - BoxGeometry::TAPE_START_X) / SPRING_BACK_SPEED)
        .SetEase(Ease::OutQuad)
        .SetId(head)
        .OnComplete([trail = tapeTrail] {
            // The ribbon drawn on the way out goes with the tape that went back.
            if (trail) trail->Clear();
        });
}

void Box::Update() {
    Transform* head = tape.Get();
    if (head != nullptr) {
        glm::vec3 local = head->LocalPosition();
        const float clamped = std::clamp(local.x, BoxGeometry::TAPE_START_X, BoxGeometry::TAPE_END_X);
        if (clamped != local.x) {
            local.x = clamped;
            head->SetLocalPosition(local);
        }
    }
    // This also guards the seal check below. TapeComplated clears canTouch, so one swipe cannot
    // seal the box twice.
    if (!canTouch) return;

    // Grab comes before Follow so that a new press is measured from its own position, not from
    // that of the previous one.
    if (Pointer::GetButtonDown()) Grab();
    if (holding && Pointer::GetButton()) Follow();
    if (holding && Pointer::GetButtonUp()) Let();
    ShowSwipeArrow(!holding);

    // Checked last, so that it sees the position Follow has set in this same frame.
    if (head != nullptr && head->LocalPosition().x >= BoxGeometry::TAPE_SEAL_X) TapeComplated();
}

void Box::ShowSwipeArrow(bool shown) {
    Transform* arrow = swipeArrow.Get();
    // Update calls this every frame; without the comparison the slide would start over each time
    // and never get going.
    if (arrow == nullptr || shown == arrowShown) return;
    arrowShown = shown;
    arrow->gameObject().SetActive(shown);
    // Slide and fade both carry the arrow as their id, so this one call ends the two of them.
    Tweens::Kill(arrow);
    if (!shown) return;
    TableMarks::FaceTheCamera(*arrow);
    glm::vec3 start = arrow->LocalPosition();
    start.x = -0.5f * ARROW_SLIDE;
    arrow->SetLocalPosition(start);
    Tweens::LocalMoveX(*arrow, 0.5f * ARROW_SLIDE, ARROW_SLIDE_SECONDS)
        .SetEase(Ease::InOutQuad)
        .SetLoops(INFINITE_LOOPS, LoopType::Restart)
        .SetId(arrow);
    // Fades in at the start of each slide and out towards its end.
    Ref<GameObject> owner(&arrow->gameObject());
    // Runs t from 0 to 1 with the slide's duration, ease and loop, which keeps the two in step.
    // The curve is 0 at both ends; t = 0.1 gives 0.36 * 1.6 = 0.58, and from about 0.19 to 0.81
    // the cap holds it at 1.
    Tweens::To([] { return 0.0f; },
               [owner](float t) {
                   if (owner)
                       TableMarks::SetAlpha(*owner.Get(), std::min(1.0f, 4.0f * t * (1.0f - t) * 1.6f));
               },
               1.0f, ARROW_SLIDE_SECONDS)
        .SetEase(Ease::InOutQuad)
        .SetLoops(INFINITE_LOOPS, LoopType::Restart)
        .SetOwner(Ref<Object>(&arrow->gameObject()))
        .SetId(arrow);
}

void Box::TapeComplated() {
    canTouch = false;
    holding = false;
    ShowSwipeArrow(false);
    // The drawn strip stays with the box when the head goes.
    if (TrailRenderer* trail = tapeTrail.Get()) trail->transform().SetParent(&transform(), true);
    if (Transform* head = tape.Get()) {
        // The id is the box and not the head, unlike the moves along the way. The label waits for
        // this shrink to end, so it appears where no head is left.
        Tweens::Scale(*head, 0.0f, HEAD_SHRINK_SECONDS)
            .SetEase(Ease::InQuad)
            .SetId(this)
            .OnComplete([head = tape, shown = label] {
                if (head) head->gameObject().SetActive(false);
                if (Transform* labelTransform = shown.Get()) {
                    labelTransform->gameObject().SetActive(true);
                    Tweens::ScaleFrom(*labelTransform, 0.0f, LABEL_POP_SECONDS).SetEase(Motion::PopIn());
                }
            });
    }
    // Timed apart from the shrink above, so the event does not depend on there being a tape head.
    RunExtension::After(ORDER_COMPLATED_DELAY_SECONDS, [] {
        if (!ActionManager::OrderComplated.IsEmpty()) ActionManager::OrderComplated.Invoke();
    });
}

void Box::OrderComplated() {
    for (const Ref<GameProduct>& entry : products) {
        GameProduct* product = entry.Get();
        if (product == nullptr) continue;
        Rigidbody* body = product->productBody.Get();
        if (body == nullptr) body = product->gameObject().GetComponent<Rigidbody>();
        // Without its body a product is no longer moved by physics and simply rides along as a
        // child of the box.
        if (body != nullptr) Object::Destroy(body);
        product->transform().SetParent(&transform(), true);
    }
    // InBack draws the box back a little before it shoots off.
    Tweens::MoveX(transform(), LEAVE_X, LEAVE_SECONDS).SetEase(Ease::InBack).SetId(this);

    if (TrailRenderer* trail = tapeTrail.Get()) {
        // The finished strip, which rides with the box, takes over from the world-space ribbon.
        trail->SetEmitting(false);
        trail->SetEnabled(false);
        // TapeComplated has made the trail a child of the box. Left under the head, it would have
        // been hidden with it.
        Transform& strip = trail->transform();
        if (strip.ChildCount() > 0) strip.GetChild(0)->gameObject().SetActive(true);
        glm::vec3 scale = strip.LocalScale();
        // Only x is replaced; the strip keeps its other two scales.
        scale.x = BoxGeometry::STRIP_SEALED_SCALE_X;
        strip.SetLocalScale(scale);
    }
}
