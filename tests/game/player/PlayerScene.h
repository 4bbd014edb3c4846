#pragma once
// A small scene for the player character: the scene services (with a delayed-action host, so that
// play begins a tenth of a second after the start), an orthographic camera for the pointer, and a
// character built as the content builds one. Frames last one physics step (0.02 s), so every frame
// runs exactly one FixedUpdate, before that frame's pointer input and Update.
#include <gtest/gtest.h>

#include <functional>

#include "game/frame/GameManager.h"
#include "game/frame/Managers.h"
#include "game/persistence/StringUtil.h"
#include "game/player/FinishController.h"
#include "game/player/PlayerAnimtionController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerMovementSettings.h"
#include "game/table/ObjectManager.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "tests/support/GameTest.h"

class PlayerScene : public GameTest {
protected:
    static constexpr float STEP = 0.02f;
    static constexpr float SPEED = -5.0f;
    static constexpr float SENSIVITY = 2.0f;

    void SetUp() override {
        GameTest::SetUp();
        settings_.movementSpeed = SPEED;
        settings_.sensivity = SENSIVITY;
        settings_.clampValues = {-2.0f, 2.0f};

        Scene::BuildScope build(SceneManager::ActiveScene());
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<Managers>();  // hosts the delayed actions; no levels here
        services->AddComponent<GameManager>();
        GameObject* eye = GameObject::Create("UI Camera");
        eye->transform().SetPosition({200.0f, 0.0f, 0.0f});
        camera_ = eye->AddComponent<Camera>();
        camera_->SetOrthographic(true);
        camera_->SetOrthographicSize(5.0f);
        services->AddComponent<ObjectManager>()->orthoCamera = camera_;
        character_ = MakeCharacter("Runner", {0.0f, 0.0f, 0.0f});
    }

    GameObject* MakeCharacter(const char* name, const glm::vec3& position, bool withController = true) {
        GameObject* root = GameObject::Create(name);
        root->transform().SetPosition(position);
        root->AddComponent<Rigidbody>()->SetUseGravity(false);
        CapsuleCollider* capsule = root->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0.0f, 0.9f, 0.0f});
        root->AddComponent<Animator>();
        root->AddComponent<PlayerAnimtionController>();
        root->AddComponent<PlayerMovement>()->movementSettings = &settings_;
        if (withController) root->AddComponent<PlayerController>();
        return root;
    }

    // A trigger box with a FinishController, `size` around `center`.
    GameObject* MakeFinish(FinishController::GameEndType kind, const glm::vec3& center,
                           const glm::vec3& size = {6.0f, 2.0f, 0.4f}) {
        GameObject* object =
            GameObject::Create(kind == FinishController::GameEndType::GameWin ? "Win" : "Fail");
        object->transform().SetPosition(center);
        BoxCollider* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        object->AddComponent<FinishController>()->gameEndType = kind;
        return object;
    }

    void Frame() { Engine::Frame(STEP); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until `done` holds; false if it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Runs the scene's first frame, raises GameStart as the start button does and runs until play
    // has begun.
    void StartPlay() {
        Frame();
        Manager().GameStart.Invoke();
        ASSERT_TRUE(RunUntil([this] { return Manager().ExecuteGame(); }, 20));
    }

    GameManager& Manager() const { return *GameManager::Instance(); }
    Rigidbody& Body() const { return *character_->GetComponent<Rigidbody>(); }
    int AnimMode() const { return character_->GetComponent<Animator>()->GetInteger(StringUtil::ANIM_MODE); }
    // World units between two screen points as the orthographic camera sees them, along x.
    float WorldDx(const glm::vec2& from, const glm::vec2& to) const {
        return camera_->ScreenToWorldPoint({to, 0.0f}).x - camera_->ScreenToWorldPoint({from, 0.0f}).x;
    }

    PlayerMovementSettings settings_;
    Camera* camera_ = nullptr;
    GameObject* character_ = nullptr;
    ScriptedPointer pointer_;
};
