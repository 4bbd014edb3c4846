#pragma once
// Fixture for rendered tests: a hidden window with an OpenGL context for the whole suite, a renderer
// drawing offscreen at a small screen size, and helpers to build a scene and read back its pixels.
// Without any display at all (not even an offscreen one) the tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/window/GlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "tests/support/SanitizerGl.h"

namespace rendertest {

using Rgba = glm::ivec4;

// The backdrop as it reads back, 0..255.
inline Rgba Backdrop() {
    return Rgba(glm::round(RenderSettings::DEFAULT_CLEAR_COLOR * 255.0f));
}

inline std::string Str(const glm::vec4& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    const glm::ivec4 d = glm::abs(a - b);
    return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

// A frame read back from the renderer, rows bottom to top like screen points.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    Rgba At(const glm::vec2& screen) const {
        return At(glm::clamp(static_cast<int>(screen.x), 0, width - 1),
                  glm::clamp(static_cast<int>(screen.y), 0, height - 1));
    }
    // Pixels that differ from the backdrop, in the rectangle [x0, x1) x [y0, y1) (the whole frame by
    // default).
    int CountNotBackdrop(int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
        if (x1 < 0) x1 = width;
        if (y1 < 0) y1 = height;
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                if (!Near(At(x, y), Backdrop(), 6)) ++count;
            }
        }
        return count;
    }
};

class RenderFixture : public ::testing::Test {
protected:
    // Small, portrait like the game, so that a frame reads back fast.
    static constexpr int WIDTH = 108;
    static constexpr int HEIGHT = 192;
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        UseInterpretingGlUnderSanitizers();
        GlWindowSettings settings;
        settings.hidden = true;
        settings.resizable = false;
        settings.vsync = false;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        std::string error;
        GlWindow::Failure failure = GlWindow::Failure::None;
        window_ = GlWindow::Open(settings, error, &failure);
        if (!window_) {
            noDisplay_ = failure == GlWindow::Failure::NoDisplay;
            openError_ = error;
            return;
        }
        renderer_ = std::make_unique<Renderer>();
        renderer_->SetOffscreen(true);
    }

    static void TearDownTestSuite() {
        Engine::Reset();
        renderer_.reset();
        window_.reset();
    }

    void SetUp() override {
        if (!window_) {
            if (noDisplay_) GTEST_SKIP() << "no display: " << openError_;
            FAIL() << "a display is there but no OpenGL 3.3 window opens: " << openError_;
        }
        Engine::Reset();
        Screen::SetSize(WIDTH, HEIGHT);
    }

    void TearDown() override {
        Engine::Reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }

    // Runs one frame of the engine, draws it and reads it back.
    static Frame Render() {
        Engine::Frame(FRAME_SECONDS);
        return Draw();
    }
    // Draws the scene as it stands, without running a frame.
    static Frame Draw() {
        renderer_->Draw();
        return Frame{Screen::Width(), Screen::Height(), renderer_->ReadPixels()};
    }

    static Camera* MakeCamera(const std::string& name, bool orthographic, const glm::vec3& position,
                              uint32_t mask = Layers::ALL, float depth = 0.0f) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetCullingMask(mask);
        camera->SetDepth(depth);
        return camera;
    }

    // A box mesh renderer in a colour of its own (a material that lives as long as the test).
    MeshRenderer* MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          const glm::vec4& color, int layer = Layers::DEFAULT) {
        materials_.push_back(std::make_unique<Material>(name, color));
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Box(size));
        renderer->SetMaterial(materials_.back().get());
        return renderer;
    }

    static Renderer& TheRenderer() { return *renderer_; }
    static GlWindow& TheWindow() { return *window_; }

private:
    inline static std::unique_ptr<GlWindow> window_;
    inline static std::unique_ptr<Renderer> renderer_;
    inline static bool noDisplay_ = false;
    inline static std::string openError_;
    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace rendertest
