/*
 * Turns the pointer's state for the frame into calls on buttons and world objects. PointerStep
 * advances Pointer, then starts or ends a press; BeginPress records the one target that takes it,
 * a button or else an object hit by a ray, and EndPress delivers the end to that same target. The
 * target is held by weak references between frames, so one destroyed in mid-press simply gets
 * nothing.
 */
#include "platform/input/InputSystem.h"

#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
// Sibling indices from the root down: comparing two paths gives tree order, an
// ancestor first.
std::vector<int> TreePath(const GameObject &object) {
    // Indices are collected from the leaf upwards and reversed on return. The third child of root
    // 0 gives {0, 2} and its second child {0, 2, 1}, which compares greater because a prefix sorts
    // first.
    std::vector<int> path;
    const Transform *t = &object.transform();
    for (; t->Parent() != nullptr; t = t->Parent()) path.push_back(t->GetSiblingIndex());
    path.push_back(t->gameObject().RootSiblingIndex());
    return {path.rbegin(), path.rend()};
}

bool TakesPresses(const Button &button) {
    return button.Interactable() && button.IsActiveAndEnabled() && !button.IsRemoving() &&
           !button.gameObject().IsDestroying();
}

float Cross(const glm::vec2 &a, const glm::vec2 &b) {
    return a.x * b.y - a.y * b.x;
}

// Handlers may add, remove or destroy components of the object, so the calls go
// over weak references taken first; a component added meanwhile waits for the
// next press.
template <class Call>
void CallComponents(GameObject &object, Call call) {
    std::vector<Ref<Component>> components;
    for (const auto &component : object.Components()) components.emplace_back(component.get());
    for (Ref<Component> &ref : components) {
        Component *component = ref.Get();
        // Checked just before each call, since an earlier handler in this loop may have disabled
        // or removed this component.
        if (component != nullptr && !component->IsRemoving() && component->IsActiveAndEnabled())
            call(*component);
    }
}
}  // namespace

bool InputSystem::ScreenCorners(const Button &button, std::array<glm::vec2, 4> &corners) {
    const auto *rect = button.gameObject().GetComponent<RectTransform>();
    const Camera *camera = Camera::OrthographicForLayer(button.gameObject().Layer());
    if (rect == nullptr || camera == nullptr) return false;
    const std::array<glm::vec3, 4> world = rect->GetWorldCorners();
    for (size_t i = 0; i < world.size(); ++i) corners[i] = glm::vec2(camera->WorldToScreenPoint(world[i]));
    return true;
}

bool InputSystem::Contains(const Button &button, const glm::vec2 &screen) {
    std::array<glm::vec2, 4> corners;
    if (!ScreenCorners(button, corners)) return false;
    // A parallel projection keeps the rectangle a parallelogram, possibly
    // mirrored by a negative scale; inside means on the same side of every edge
    // as the interior.
    float area = 0.0f;
    // This sums to twice the signed area, and the sign tells the winding. Corners (0,0), (0,20),
    // (10,20), (10,0) give -400.
    for (size_t i = 0; i < 4; ++i) area += Cross(corners[i], corners[(i + 1) % 4]);
    if (!std::isfinite(area) || std::abs(area) <= 1e-6f) return false;  // a collapsed rectangle
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 &from = corners[i];
        const glm::vec2 &to = corners[(i + 1) % 4];
        // With that area of -400, the point (5,5) gives -100 at the first edge, and the product is
        // positive: inside. The point (-5,5) gives 100 and a negative product: outside. On an edge
        // the product is zero and passes.
        if (Cross(to - from, screen - from) * area < 0.0f) return false;
    }
    return true;
}

Button *InputSystem::ButtonAt(const glm::vec2 &screen) {
    Button *top = nullptr;
    float topDepth = 0.0f;
    std::vector<int> topPath;
    for (Button *button : SceneManager::ActiveScene().FindObjectsOfType<Button>()) {
        if (!TakesPresses(*button) || !Contains(*button, screen)) continue;
        // Contains has just succeeded, which requires a camera for this layer, so the pointer is
        // not null here.
        const float depth = Camera::OrthographicForLayer(button->gameObject().Layer())->Depth();
        std::vector<int> path = TreePath(button->gameObject());
        // Depth decides first and tree order only breaks ties. An equal path also replaces the
        // current choice, so the later one found wins.
        if (top == nullptr || depth > topDepth || (depth == topDepth && path >= topPath)) {
            top = button;
            topDepth = depth;
            topPath = std::move(path);
        }
    }
    return top;
}

void InputSystem::PointerStep() {
    // Advance must come first, as it sets the flags read below. It applies at most one press or
    // release, so BeginPress and EndPress do not both run in one frame.
    Pointer::Advance();
    if (Pointer::GetButtonDown()) BeginPress(Pointer::Position());
    if (Pointer::GetButtonUp()) EndPress(Pointer::Position());
}

void InputSystem::BeginPress(const glm::vec2 &screen) {
    pressedButton_.Reset();
    pressedObject_.Reset();

    if (Button *button = ButtonAt(screen)) {
        pressedButton_ = button;
        return;
    }

    Camera *camera = Camera::Main();
    if (camera == nullptr) return;
    const Ray ray = camera->ScreenPointToRay(screen);
    RaycastHit hit{};
    const float maxDistance = camera->FarClipPlane() - camera->NearClipPlane();
    if (!Physics::Raycast(ray, maxDistance, camera->CullingMask(), hit) || hit.collider == nullptr) return;

    GameObject &object = hit.collider->gameObject();
    // Recorded before the handlers run, so PressedObject already names this object inside
    // OnPointerDown.
    pressedObject_ = &object;
    CallComponents(object, [](Component &component) { component.OnPointerDown(); });
}

void InputSystem::EndPress(const glm::vec2 &screen) {
    // The members are cleared before any handler runs, so code called from a click or release sees
    // no press in progress.
    Ref<Button> button = pressedButton_;
    Ref<GameObject> object = pressedObject_;
    pressedButton_.Reset();
    pressedObject_.Reset();

    if (Button *pressed = button.Get()) {
        // The rectangle is projected again at release, so a button that has moved since the press
        // is judged by where it is now.
        if (Contains(*pressed, screen)) pressed->Click();
        return;
    }
    if (GameObject *pressed = object.Get()) {
        CallComponents(*pressed, [](Component &component) { component.OnPointerUp(); });
    }
}

void InputSystem::OnSceneUnload() {
    // A press held across a scene change is forgotten; its later release finds both references
    // empty and calls nothing.
    pressedButton_.Reset();
    pressedObject_.Reset();
}
