#include "game/table/Box.h"

#include <algorithm>

#include "game/frame/ActionManager.h"
#include "game/table/BoxGeometry.h"
#include "game/table/GameProduct.h"
#include "game/table/ObjectManager.h"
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
constexpr float SMOOTHING = 0.1f;             // share per frame the smoothed pointer closes
constexpr float TAPE_FOLLOW = 0.1f;           // share of diff.x the head moves per physics step
constexpr float HEAD_SHRINK_SECONDS = 0.2f;
constexpr float LABEL_POP_SECONDS = 0.2f;
constexpr float ORDER_COMPLATED_DELAY_SECONDS = 0.55f;
constexpr float LEAVE_SECONDS = 0.75f;
}  // namespace

void Box::Awake() {
    if (Transform* head = tape.Get()) head->gameObject().SetActive(false);
    boxAnimator = gameObject().GetComponent<Animator>();
    defaultScale = transform().LocalScale();
    transform().SetLocalScale(glm::vec3(0.0f));
}

void Box::Start() {
    if (ObjectManager* objects = ObjectManager::Instance()) orthoCam = objects->OrthoCamera();
    if (Transform* head = tape.Get()) {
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
    if (TrailRenderer* trail = tapeTrail.Get()) trail->Clear();
    RunExtension::After(TOUCH_DELAY_SECONDS, WhileAlive(this, [](Box& self) {
                            self.canTouch = true;
                            // A press already held now has no press frame to start from; without this it
                            // would be measured from a stale point (the origin at first) and throw the head
                            // to the end at once.
                            self.firstPos = self.mousePos = self.PointerInWorld();
                            self.diff = glm::vec3(0.0f);
                        }));
}

glm::vec3 Box::PointerInWorld() const {
    const Camera* camera = orthoCam.Get();
    if (camera == nullptr) return mousePos;
    return camera->ScreenToWorldPoint(glm::vec3(Pointer::Position(), 0.0f));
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
    if (!canTouch) return;

    firstPos += (mousePos - firstPos) * SMOOTHING;
    // On the press frame both points are the same, so a press without movement moves nothing.
    if (Pointer::GetButtonDown()) firstPos = PointerInWorld();
    if (Pointer::GetButton()) {
        mousePos = PointerInWorld();
        diff = mousePos - firstPos;
    }
    if (Pointer::GetButtonUp()) diff = glm::vec3(0.0f);

    if (head != nullptr && head->LocalPosition().x >= BoxGeometry::TAPE_SEAL_X) TapeComplated();
}

void Box::FixedUpdate() {
    if (!canTouch) return;
    Transform* head = tape.Get();
    if (head == nullptr) return;
    const glm::vec3 local = head->LocalPosition();
    const glm::vec3 target{local.x + diff.x, local.y, local.z};
    head->SetLocalPosition(local + (target - local) * TAPE_FOLLOW);
}

void Box::TapeComplated() {
    canTouch = false;
    // The drawn strip stays with the box when the head goes.
    if (TrailRenderer* trail = tapeTrail.Get()) trail->transform().SetParent(&transform(), true);
    if (Transform* head = tape.Get()) {
        Tweens::Scale(*head, 0.0f, HEAD_SHRINK_SECONDS)
            .SetEase(Ease::InQuad)
            .SetId(this)
            .OnComplete([head = tape, shown = label] {
                if (head) head->gameObject().SetActive(false);
                if (Transform* labelTransform = shown.Get()) {
                    labelTransform->gameObject().SetActive(true);
                    Tweens::ScaleFrom(*labelTransform, 0.0f, LABEL_POP_SECONDS).SetEase(Ease::OutBack);
                }
            });
    }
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
        if (body != nullptr) Object::Destroy(body);
        product->transform().SetParent(&transform(), true);
    }
    Tweens::MoveX(transform(), LEAVE_X, LEAVE_SECONDS).SetEase(Ease::InBack).SetId(this);

    if (TrailRenderer* trail = tapeTrail.Get()) {
        // The finished strip, which rides with the box, takes over from the world-space ribbon.
        trail->SetEmitting(false);
        trail->SetEnabled(false);
        Transform& strip = trail->transform();
        if (strip.ChildCount() > 0) strip.GetChild(0)->gameObject().SetActive(true);
        glm::vec3 scale = strip.LocalScale();
        scale.x = BoxGeometry::STRIP_SEALED_SCALE_X;
        strip.SetLocalScale(scale);
    }
}
