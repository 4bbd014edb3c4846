#include "content/runner/RunnerCharacter.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <memory>
#include <string>

#include "content/look/Look.h"
#include "content/look/MeshKit.h"
#include "game/persistence/StringUtil.h"
#include "game/player/PlayerAnimtionController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace {
Material* Shirt() {
    static const auto material =
        std::make_shared<Material>("Runner Shirt", glm::vec4(0.16f, 0.56f, 0.92f, 1.0f));
    return material.get();
}
Material* Trousers() {
    static const auto material =
        std::make_shared<Material>("Runner Trousers", glm::vec4(0.20f, 0.22f, 0.34f, 1.0f));
    return material.get();
}
Material* Shoes() {
    static const auto material =
        std::make_shared<Material>("Runner Shoes", glm::vec4(0.95f, 0.95f, 0.95f, 1.0f));
    return material.get();
}

// Where the joints sit in the figure's space (y up, the face toward +z), world units.
const glm::vec3 LEFT_SHOULDER{-0.36f, 1.32f, 0.0f};
const glm::vec3 RIGHT_SHOULDER{0.36f, 1.32f, 0.0f};
const glm::vec3 LEFT_HIP{-0.15f, 0.62f, 0.0f};
const glm::vec3 RIGHT_HIP{0.15f, 0.62f, 0.0f};
constexpr float LIMB_LENGTH = 0.56f;  // shoulder or hip to the end of the limb

// One frame of the figure: joint angles in degrees (x swings forward and back, negative x forward;
// z lifts an arm sideways, outward positive) and the whole body's lift, lean and turn.
struct Pose {
    glm::vec3 leftArm{0.0f};
    glm::vec3 rightArm{0.0f};
    glm::vec3 leftLeg{0.0f};
    glm::vec3 rightLeg{0.0f};
    float lift = 0.0f;     // world units up
    glm::vec3 body{0.0f};  // Euler angles of the whole figure about its feet
};

struct Rig {
    Ref<Transform> body;  // everything that moves with the trunk
    Ref<Transform> leftArm, rightArm, leftLeg, rightLeg;

    void Apply(const Pose& pose) const {
        if (!body) return;
        body->SetLocalPosition({0.0f, pose.lift, 0.0f});
        body->SetLocalEulerAngles(pose.body);
        leftArm->SetLocalEulerAngles(pose.leftArm);
        // The right side mirrors the sideways lift.
        rightArm->SetLocalEulerAngles({pose.rightArm.x, pose.rightArm.y, -pose.rightArm.z});
        leftLeg->SetLocalEulerAngles(pose.leftLeg);
        rightLeg->SetLocalEulerAngles({pose.rightLeg.x, pose.rightLeg.y, -pose.rightLeg.z});
    }
};

float Wave(float t) {
    return std::sin(t * glm::two_pi<float>());
}

// The clips: one procedural pose per point of the clip (t runs 0..1 over the clip).
Pose IdlePose(float t) {
    Pose pose;
    pose.leftArm = {4.0f * Wave(t), 0.0f, 6.0f};
    pose.rightArm = {-4.0f * Wave(t), 0.0f, 6.0f};
    pose.lift = 0.015f * Wave(t);
    return pose;
}

Pose RunningPose(float t) {
    Pose pose;
    const float swing = Wave(t);
    pose.leftLeg = {-40.0f * swing, 0.0f, 0.0f};
    pose.rightLeg = {40.0f * swing, 0.0f, 0.0f};
    pose.leftArm = {45.0f * swing, 0.0f, 8.0f};
    pose.rightArm = {-45.0f * swing, 0.0f, 8.0f};
    // Two steps a stride: the body rises at every push-off.
    pose.lift = 0.06f * std::abs(std::sin(t * glm::two_pi<float>()));
    pose.body = {10.0f, 0.0f, 0.0f};  // leaning into the run
    return pose;
}

Pose Idle2Pose(float t) {
    // Standing after the run, catching breath, hands on the hips.
    Pose pose;
    pose.leftArm = {-10.0f, 0.0f, 38.0f};
    pose.rightArm = {-10.0f, 0.0f, 38.0f};
    pose.leftLeg = {0.0f, 0.0f, 6.0f};
    pose.rightLeg = {0.0f, 0.0f, 6.0f};
    pose.lift = 0.025f * Wave(t);
    pose.body = {6.0f + 4.0f * Wave(t), 0.0f, 0.0f};
    return pose;
}

Pose RunAndFirePose(float t) {
    Pose pose = RunningPose(t);
    pose.rightArm = {-85.0f, 0.0f, 0.0f};  // held out in front, steady
    return pose;
}

Pose DiePose(float t) {
    // Falls over backwards and lies still.
    const float fall = t * t;
    Pose pose;
    pose.body = {-88.0f * fall, 0.0f, 0.0f};
    pose.leftArm = {-20.0f * fall, 0.0f, 60.0f * fall};
    pose.rightArm = {-20.0f * fall, 0.0f, 60.0f * fall};
    pose.leftLeg = {-15.0f * fall, 0.0f, 0.0f};
    pose.lift = 0.15f * fall;
    return pose;
}

Pose Dance1Pose(float t) {
    // Arms up, waving, hopping on the beat.
    Pose pose;
    pose.leftArm = {0.0f, 0.0f, 150.0f + 20.0f * Wave(t)};
    pose.rightArm = {0.0f, 0.0f, 150.0f - 20.0f * Wave(t)};
    pose.lift = 0.12f * std::abs(std::sin(t * glm::two_pi<float>()));
    return pose;
}

Pose Dance2Pose(float t) {
    // A twist: the hips turn and the arms take turns going up.
    Pose pose;
    const float swing = Wave(t);
    pose.body = {0.0f, 25.0f * swing, 0.0f};
    pose.leftArm = {0.0f, 0.0f, 90.0f + 60.0f * swing};
    pose.rightArm = {0.0f, 0.0f, 90.0f - 60.0f * swing};
    pose.leftLeg = {-15.0f * std::max(0.0f, swing), 0.0f, 0.0f};
    pose.rightLeg = {-15.0f * std::max(0.0f, -swing), 0.0f, 0.0f};
    return pose;
}

struct Clip {
    float seconds;
    bool loop;
    Pose (*pose)(float);
};
// By AnimationType.
constexpr Clip CLIPS[] = {
    {2.0f, true, IdlePose}, {0.6f, true, RunningPose}, {2.4f, true, Idle2Pose},  {0.6f, true, RunAndFirePose},
    {0.8f, false, DiePose}, {0.8f, true, Dance1Pose},  {1.0f, true, Dance2Pose},
};
static_assert(std::size(CLIPS) == std::size(runner::ANIMATION_STATE_NAMES));

Transform* Limb(Scene& scene, Transform& parent, const std::string& name, const glm::vec3& joint,
                float radius, Material* material, Material* end) {
    GameObject* pivot = scene.CreateGameObject(name, &parent);
    pivot->transform().SetLocalPosition(joint);
    meshkit::AddPart(scene, pivot->transform(), name + " Mesh", Mesh::Capsule(radius, LIMB_LENGTH), material,
                     {0.0f, -LIMB_LENGTH * 0.5f + radius * 0.5f, 0.0f});
    meshkit::AddPart(scene, pivot->transform(), name + " End", Mesh::Sphere(radius * 1.15f), end,
                     {0.0f, -LIMB_LENGTH + radius * 1.1f, 0.0f});
    return &pivot->transform();
}
}  // namespace

runner::Character runner::BuildCharacter(Scene& scene, const PlayerMovementSettings& settings) {
    Character character;
    GameObject* root = scene.CreateGameObject("Runner");
    character.root = root;

    Rigidbody* body = root->AddComponent<Rigidbody>();
    // The run is flat and the clamp keeps the character on the track. Without gravity nothing presses
    // the capsule onto a floor, so friction cannot tip it over while it is pushed along.
    body->SetUseGravity(false);
    CapsuleCollider* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(CHARACTER_RADIUS);
    capsule->SetHeight(CHARACTER_HEIGHT);
    capsule->SetCenter({0.0f, CHARACTER_HEIGHT * 0.5f, 0.0f});

    // The figure faces its local +z; turned around, it faces -z, the way it runs.
    GameObject* model = scene.CreateGameObject("Model", &root->transform());
    model->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    character.model = &model->transform();
    GameObject* trunk = scene.CreateGameObject("Body", &model->transform());
    Transform& rig = trunk->transform();

    Material* skin = SurfaceMaterial(Surface::HandSkin).get();
    Material* dark = SurfaceMaterial(Surface::Outline).get();
    meshkit::AddPart(scene, rig, "Torso", Mesh::Capsule(0.29f, 0.86f), Shirt(), {0.0f, 1.02f, 0.0f});
    meshkit::AddPart(scene, rig, "Belt", Mesh::Cylinder(0.3f, 0.12f), Trousers(), {0.0f, 0.68f, 0.0f});
    meshkit::AddPart(scene, rig, "Head", Mesh::Sphere(0.24f), skin, {0.0f, 1.66f, 0.0f});
    meshkit::AddPart(scene, rig, "Hair", Mesh::Sphere(0.25f), dark, {0.0f, 1.72f, -0.035f}, glm::vec3(0.0f),
                     {1.0f, 0.8f, 1.0f});
    meshkit::AddPart(scene, rig, "Left Eye", Mesh::Sphere(0.035f), dark, {-0.085f, 1.68f, 0.215f});
    meshkit::AddPart(scene, rig, "Right Eye", Mesh::Sphere(0.035f), dark, {0.085f, 1.68f, 0.215f});

    Rig joints;
    joints.body = &rig;
    joints.leftArm = Limb(scene, rig, "Left Arm", LEFT_SHOULDER, 0.085f, Shirt(), skin);
    joints.rightArm = Limb(scene, rig, "Right Arm", RIGHT_SHOULDER, 0.085f, Shirt(), skin);
    joints.leftLeg = Limb(scene, rig, "Left Leg", LEFT_HIP, 0.11f, Trousers(), Shoes());
    joints.rightLeg = Limb(scene, rig, "Right Leg", RIGHT_HIP, 0.11f, Trousers(), Shoes());
    joints.Apply(IdlePose(0.0f));

    // One state per AnimationType, entered whenever "AnimMode" holds its number.
    Animator* animator = root->AddComponent<Animator>();
    for (size_t state = 0; state < std::size(CLIPS); ++state) {
        const Clip clip = CLIPS[state];
        animator->AddState(
            ANIMATION_STATE_NAMES[state], clip.seconds,
            [joints, pose = clip.pose](float t) { joints.Apply(pose(t)); }, clip.loop);
    }
    for (size_t state = 0; state < std::size(CLIPS); ++state) {
        animator->AddIntegerTransition(Animator::ANY_STATE, ANIMATION_STATE_NAMES[state],
                                       StringUtil::ANIM_MODE, static_cast<int>(state));
    }
    character.animator = animator;

    root->AddComponent<PlayerAnimtionController>();
    PlayerMovement* movement = root->AddComponent<PlayerMovement>();
    movement->movementSettings = &settings;
    movement->playerModel = &model->transform();
    root->AddComponent<PlayerController>();
    return character;
}
