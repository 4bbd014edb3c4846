// Frame cost of drawing a scene like the packing phase at the phone's portrait size: a table, the
// cardboard box, twenty products of a few hundred triangles each under the tilted main camera, and
// a UI panel with labels, an image and a countdown ring under the orthographic camera, lit by a key
// light, a fill and a rim. Reported as the median milliseconds a frame (draw plus waiting for the
// GPU). Arguments: width, height, whether the key light casts shadows, the anti-aliasing (0 off,
// 1 multisampling, 2 the edge-smoothing pass), whether a product moves every frame (as one does
// while it is dragged: the shadow map is then drawn anew each frame, not kept). Targets with Mesa's software
// renderer under Xvfb: below 8 ms at 540 x 960 without shadows or anti-aliasing, below 4.4 ms at 720 x 1280
// with both:
//   xvfb-run -a -s "-screen 0 720x1280x24" build/release/packline_bench --benchmark_filter=Draw
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/window/GlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

struct PackingScene {
    std::vector<std::unique_ptr<Material>> materials;
    int triangles = 0;

    Material* Paint(const std::string& name, const glm::vec4& color) {
        materials.push_back(std::make_unique<Material>(name, color));
        return materials.back().get();
    }

    MeshRenderer* Add(const std::string& name, std::shared_ptr<const Mesh> mesh, Material* material,
                      const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        auto* renderer = object->AddComponent<MeshRenderer>();
        triangles += mesh->TriangleCount();
        renderer->SetMesh(std::move(mesh));
        renderer->SetMaterial(material);
        return renderer;
    }

    MeshRenderer* first = nullptr;  // the product that moves, when one does

    void Build(bool shadows) {
        const uint32_t ui = Layers::Mask("UI");
        GameObject* eye = GameObject::Create("Main Camera");
        eye->transform().SetPosition({0.0f, 7.0f, 6.5f});
        eye->transform().SetEulerAngles({-50.0f, 0.0f, 0.0f});  // looking down at the table
        auto* main = eye->AddComponent<Camera>();
        main->SetIsMain(true);
        main->SetCullingMask(Layers::ALL & ~ui);

        auto light = [](const char* name, const glm::vec3& direction, const glm::vec3& color) {
            Light* made = GameObject::Create(name)->AddComponent<Light>();
            made->PointAlong(direction);
            made->SetColor(color);
            return made;
        };
        Light* key = light("Key", {-0.35f, -1.0f, -0.55f}, {0.62f, 0.58f, 0.5f});
        ShadowSettings settings;
        settings.enabled = shadows;
        settings.mapSize = 1024;
        settings.boundsCenter = {0.0f, 1.0f, 0.0f};
        settings.boundsSize = {8.4f, 2.5f, 6.4f};
        key->SetShadows(settings);
        light("Fill", {0.85f, -0.45f, 0.15f}, {0.12f, 0.13f, 0.16f});
        light("Rim", {0.2f, -0.4f, 1.0f}, {0.35f, 0.34f, 0.32f})->SetRim(true);

        Add("Table", Mesh::RoundedBox({8.0f, 0.4f, 6.0f}, 0.15f, 2), Paint("Wood", {0.76f, 0.55f, 0.36f, 1}),
            {0.0f, -0.2f, 0.0f});
        Mesh box;
        box.Append(*Mesh::Box({2.2f, 0.1f, 1.6f}), glm::translate(glm::mat4(1.0f), {0.0f, 0.05f, 0.0f}));
        for (float side : {-1.0f, 1.0f}) {
            box.Append(*Mesh::Box({2.2f, 1.0f, 0.08f}),
                       glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, side * 0.8f}));
            box.Append(*Mesh::Box({0.08f, 1.0f, 1.6f}),
                       glm::translate(glm::mat4(1.0f), {side * 1.1f, 0.5f, 0.0f}));
        }
        Add("Box", std::make_shared<Mesh>(box), Paint("Cardboard", {0.78f, 0.6f, 0.4f, 1}),
            {0.0f, 0.0f, -1.2f});

        const std::shared_ptr<const Mesh> shapes[] = {
            Mesh::Sphere(0.25f, 20, 12), Mesh::Capsule(0.15f, 0.6f, 20), Mesh::Torus(0.22f, 0.07f, 24, 8),
            Mesh::RoundedBox({0.5f, 0.15f, 0.35f}, 0.05f, 2)};
        Material* colors[] = {Paint("Blue", {0.2f, 0.45f, 0.95f, 1}), Paint("Green", {0.25f, 0.8f, 0.35f, 1}),
                              Paint("Orange", {1.0f, 0.55f, 0.15f, 1}),
                              Paint("Yellow", {0.98f, 0.85f, 0.2f, 1})};
        for (int i = 0; i < 20; ++i) {
            const float x = -3.0f + 1.5f * static_cast<float>(i % 5);
            const float z = 0.6f + 0.8f * static_cast<float>(i / 5);
            MeshRenderer* product = Add("Product " + std::to_string(i), shapes[i % 4], colors[(i / 4) % 4],
                                        {x, 0.3f, z}, {90.0f, 20.0f * static_cast<float>(i), 0.0f});
            if (first == nullptr) first = product;
        }
        GameObject* glow = GameObject::Create("Glow");
        glow->transform().SetPosition({0.0f, 0.4f, 1.0f});
        auto* effect = glow->AddComponent<ParticleEffect>();
        effect->settings.rate = 20.0f;
        effect->settings.lifetime = 1.5f;

        GameObject* uiEye = GameObject::Create("Ortho Camera");
        uiEye->transform().SetPosition({0.0f, 100.0f, 0.0f});
        auto* orthographic = uiEye->AddComponent<Camera>();
        orthographic->SetOrthographic(true);
        orthographic->SetCullingMask(ui);
        orthographic->SetDepth(1.0f);
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->SetLayer(Layers::UI);
        canvasObject->AddComponent<Canvas>()->SetCamera(orthographic);

        auto element = [&](const std::string& name, const glm::vec2& position, const glm::vec2& size) {
            GameObject* object = GameObject::Create(name, &canvasObject->transform());
            object->SetLayer(Layers::UI);
            object->transform().SetLocalPosition({position, 0.0f});
            object->AddComponent<RectTransform>()->SetSizeDelta(size);
            return object;
        };
        element("Panel", {0.0f, 650.0f}, {1000.0f, 520.0f})
            ->AddComponent<Image>()
            ->SetColor({1, 1, 1, 0.85f});
        const char* orders[] = {"<s>3 Blue Ring</s>", "2 Orange Nail Polish", "1 Green Lipstick",
                                "4 Yellow Cream"};
        for (int i = 0; i < 4; ++i) {
            auto* label = element("Order " + std::to_string(i),
                                  {0.0f, 820.0f - 110.0f * static_cast<float>(i)}, {900.0f, 100.0f})
                              ->AddComponent<Label>();
            label->SetText(orders[i]);
            label->SetFontSize(64.0f);
            label->SetColor({0.2f, 0.2f, 0.25f, 1});
        }
        auto* money = element("Money", {300.0f, -850.0f}, {400.0f, 120.0f})->AddComponent<Label>();
        money->SetText("$125.5");
        money->SetFontSize(90.0f);
        auto* ring = element("Countdown", {0.0f, -400.0f}, {300.0f, 300.0f})->AddComponent<Image>();
        ring->SetFillMethod(FillMethod::Radial360);
        ring->SetFillAmount(0.6f);
        ring->SetColor({0.95f, 0.4f, 0.3f, 1});
    }
};

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_DrawPackingScene(benchmark::State& state) {
    GlWindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    const std::unique_ptr<GlWindow> window = GlWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no OpenGL window: " + error).c_str());
        return;
    }
    {
        Renderer renderer;
        renderer.SetOffscreen(true);
        renderer.SetAntialiasing(static_cast<Antialiasing>(state.range(3)));
        // The render scale on a phone's screen at 3 pixels a point: 1, the policy (the pixel
        // budget's cap; no frame times are fed, so it stays there), 2, pinned at the policy's floor
        // (half a pixel a point), or else the whole resolution.
        renderer.Scale().SetPixelDensity(3.0f);
        if (state.range(5) == 0) renderer.Scale().Pin(1.0f);
        if (state.range(5) == 2) renderer.Scale().Pin(0.5f / 3.0f);
        Screen::SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        Engine::Reset();
        PackingScene scene;
        scene.Build(state.range(2) != 0);
        Engine::Frame(1.0f / 60.0f);
        renderer.Draw();  // uploads everything once, outside the timing
        renderer.Finish();

        std::vector<double> milliseconds;
        const double cpuBefore = ProcessCpuSeconds();
        const bool moving = state.range(4) != 0;
        const glm::vec3 home = scene.first->transform().Position();
        int frame = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            if (moving) {
                const float sway = 0.3f * static_cast<float>((frame++ % 20) - 10) / 10.0f;
                scene.first->transform().SetPosition(home + glm::vec3(sway, 0.4f, 0.0f));
            }
            Engine::Frame(1.0f / 60.0f);
            renderer.Draw();
            renderer.Finish();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
            milliseconds.push_back(took.count() * 1000.0);
        }
        // The work of every thread (the software rasterizer's too) a frame: steadier than the wall
        // time when other work shares the machine.
        if (!milliseconds.empty()) {
            state.counters["cpu_ms"] =
                (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(milliseconds.size());
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        if (!milliseconds.empty()) state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters["triangles"] = renderer.LastFrameStats().triangles;
        state.counters["scene_pixels"] =
            renderer.LastFrameStats().scene.x * renderer.LastFrameStats().scene.y;
        state.counters["shadow_casters"] = renderer.LastFrameStats().shadowCasters;
        state.counters["mesh_triangles"] = scene.triangles;
        Engine::Reset();
    }
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}
BENCHMARK(BM_DrawPackingScene)
    ->ArgNames({"width", "height", "shadows", "antialiasing", "moving", "scale_policy"})
    ->Args({540, 960, 0, 0, 0, 0})
    ->Args({720, 1280, 0, 0, 0, 0})
    ->Args({720, 1280, 1, 0, 0, 0})
    ->Args({720, 1280, 0, 1, 0, 0})
    ->Args({720, 1280, 0, 2, 0, 0})
    ->Args({720, 1280, 1, 1, 0, 0})
    ->Args({720, 1280, 1, 2, 0, 0})
    ->Args({720, 1280, 1, 2, 1, 0})
    // A phone's screen at 3x (390 x 844 points): the whole resolution, and the policy's cap.
    ->Args({1170, 2532, 1, 2, 0, 0})
    ->Args({1170, 2532, 1, 2, 0, 1})
    ->Args({1170, 2532, 1, 2, 0, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
