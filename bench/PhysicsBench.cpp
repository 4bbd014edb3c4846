// Cost of one physics step through our layer (sync, Bullet step, write-back, trigger scan), next to
// the same scenes in plain Bullet, so the layer's own share shows. Targets: 40 resting bodies below
// 0.02 ms a step, 40 bodies landing on each other below 0.3 ms a step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletHeaders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int BODIES = 40;
constexpr float STEP = Time::fixedDeltaTime;
constexpr int SETTLE_STEPS = 400;   // 8 s: every resting body is asleep by then
constexpr int LANDING_STEPS = 100;  // the first 2 s after the drop, while the heap lands and settles
constexpr int LANDING_RUNS = 20;    // drops timed per benchmark run (each rebuilds the scene untimed)

// Resting: 40 unit boxes side by side on the table (8 x 5, 0.5 apart).
glm::vec3 RestingPlace(int i) {
    return {static_cast<float>(i % 8) * 1.5f - 5.25f, 0.5f, static_cast<float>(i / 8) * 1.5f - 3.0f};
}

// Landing: 40 boxes dropped in a loose heap (8 layers of 5, each layer 1.2 above the last, offset by a
// fraction so they tumble), over a 2 x 2 patch: every box lands on others and the pile settles.
glm::vec3 LandingPlace(int i) {
    const int layer = i / 5;
    const int slot = i % 5;
    const float shift = 0.3f * static_cast<float>(layer % 3);
    const float x = (slot == 4 ? 0.0f : (slot % 2 == 0 ? -0.6f : 0.6f)) + shift;
    const float z = (slot == 4 ? 0.0f : (slot < 2 ? -0.6f : 0.6f)) - shift;
    return {x, 1.0f + 1.2f * static_cast<float>(layer), z};
}

void BuildScene(glm::vec3 (*place)(int)) {
    Engine::Reset();
    GameObject* table = GameObject::Create("Table");
    table->transform().SetPosition({0.0f, -0.5f, 0.0f});
    table->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    for (int i = 0; i < BODIES; ++i) {
        GameObject* product = GameObject::Create("Product");
        product->transform().SetPosition(place(i));
        product->AddComponent<BoxCollider>();
        product->AddComponent<Rigidbody>();
    }
}

void Ours_Resting40(benchmark::State& state) {
    BuildScene(RestingPlace);
    PhysicsWorld& world = PhysicsWorld::Instance();
    for (int i = 0; i < SETTLE_STEPS; ++i) world.FixedStep(STEP);
    for (auto _ : state) world.FixedStep(STEP);
    Engine::Reset();
}
BENCHMARK(Ours_Resting40);

void Ours_Landing40(benchmark::State& state) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    for (auto _ : state) {
        BuildScene(LandingPlace);
        world.SyncTransforms();  // bodies join the world outside the timed steps
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < LANDING_STEPS; ++i) world.FixedStep(STEP);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / LANDING_STEPS);
    }
    Engine::Reset();
}
BENCHMARK(Ours_Landing40)->UseManualTime()->Iterations(LANDING_RUNS);

// The same scenes in Bullet alone, with its default settings.
struct PlainWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape tableShape{btVector3(10.0f, 0.5f, 10.0f)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit PlainWorld(glm::vec3 (*place)(int)) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        Add(tableShape, 0.0f, btVector3(0.0f, -0.5f, 0.0f));
        for (int i = 0; i < BODIES; ++i) {
            const glm::vec3 p = place(i);
            Add(boxShape, 1.0f, btVector3(p.x, p.y, p.z));
        }
    }
    ~PlainWorld() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    void Add(btCollisionShape& shape, float mass, const btVector3& position) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
};

void PlainBullet_Resting40(benchmark::State& state) {
    PlainWorld plain(RestingPlace);
    for (int i = 0; i < SETTLE_STEPS; ++i) plain.world.stepSimulation(STEP, 0, STEP);
    for (auto _ : state) plain.world.stepSimulation(STEP, 0, STEP);
}
BENCHMARK(PlainBullet_Resting40);

void PlainBullet_Landing40(benchmark::State& state) {
    for (auto _ : state) {
        PlainWorld plain(LandingPlace);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < LANDING_STEPS; ++i) plain.world.stepSimulation(STEP, 0, STEP);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / LANDING_STEPS);
    }
}
BENCHMARK(PlainBullet_Landing40)->UseManualTime()->Iterations(LANDING_RUNS);

}  // namespace
