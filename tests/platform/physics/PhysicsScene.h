#pragma once
// A small physics scene for tests: a fresh engine with the physics world installed, a table whose top
// lies at y = 0, and helpers that make bodies and step whole physics steps.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Install();
    }
    void TearDown() override {
        for (int a = 0; a < 32; ++a) {
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
        }
        Engine::Reset();
    }

    // A static 20 x 1 x 20 slab whose top is at y = 0.
    GameObject* Table() {
        GameObject* table = GameObject::Create("Table");
        table->transform().SetPosition({0.0f, -0.5f, 0.0f});
        table->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        return table;
    }

    GameObject* Box(const std::string& name, const glm::vec3& position,
                    const glm::vec3& size = glm::vec3(1.0f), Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform().SetPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }

    GameObject* BodyBox(const std::string& name, const glm::vec3& position,
                        const glm::vec3& size = glm::vec3(1.0f)) {
        GameObject* object = Box(name, position, size);
        object->AddComponent<Rigidbody>();
        return object;
    }

    // Frames of exactly one physics step each.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Engine::Frame(Time::fixedDeltaTime);
    }
    static void Seconds(float seconds) {
        Steps(static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)));
    }

    static bool Finite(const glm::vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};
