#include "app/window/WindowFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/window/GlWindow.h"
#include "app/window/PngFile.h"
#include "content/audio/Sounds.h"
#include "game/screen/SettingsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {
constexpr float MAX_FRAME_SECONDS = 0.1f;            // a stall never jumps the game further than this
constexpr float FIXED_FRAME_SECONDS = 1.0f / 60.0f;  // the headless clock
// Without vsync the loop would spin; this keeps it near the display's pace.
constexpr double MIN_FRAME_SECONDS_WITHOUT_VSYNC = 1.0 / 120.0;

std::unique_ptr<GlWindow> OpenOrSay(const GlWindowSettings& settings) {
    std::string error;
    GlWindow::Failure failure = GlWindow::Failure::None;
    std::unique_ptr<GlWindow> window = GlWindow::Open(settings, error, &failure);
    if (window) return window;
    if (failure == GlWindow::Failure::NoDisplay) {
        std::cerr << "packline: no display available (" << error << "); run with --headless\n";
    } else {
        std::cerr << "packline: cannot open an OpenGL 3.3 window (" << error << "); run with --headless\n";
    }
    return nullptr;
}

std::unique_ptr<Renderer> MakeRendererOrSay() {
    try {
        return std::make_unique<Renderer>();
    } catch (const std::runtime_error& error) {
        std::cerr << "packline: cannot draw: " << error.what() << "; run with --headless\n";
        return nullptr;
    }
}

// Adds the renderer to the frame loop for its lifetime and takes it out again (also on early exits),
// resetting the engine while the context is still there so textures are freed through it.
class AttachedRenderer {
public:
    explicit AttachedRenderer(Renderer& renderer) : renderer_(renderer) { Engine::AddSystem(&renderer_); }
    ~AttachedRenderer() {
        Engine::Reset();
        Engine::RemoveSystem(&renderer_);
    }
    AttachedRenderer(const AttachedRenderer&) = delete;
    AttachedRenderer& operator=(const AttachedRenderer&) = delete;

private:
    Renderer& renderer_;
};

// --settings: the panel opened as a tap on the gear would, over the moment of the screenshot.
void OpenSettings(const std::string& page) {
    SettingsPanel* settings = SettingsPanel::Instance();
    if (page.empty() || settings == nullptr) return;
    settings->Open();
    if (page == "reset") settings->AskReset();
}
}  // namespace

int RunWindow(const Options& options) {
    GlWindowSettings settings;
    settings.width = Screen::DEFAULT_WIDTH;
    settings.height = Screen::DEFAULT_HEIGHT;
    const std::unique_ptr<GlWindow> window = OpenOrSay(settings);
    if (!window) return 1;
    const std::unique_ptr<Renderer> renderer = MakeRendererOrSay();
    if (!renderer) return 1;
    renderer->Scale().Pin(options.renderScale);

    // Every cue is recorded for the report; without one nothing needs the record.
    const SoundsRunning sounds({.openDevice = true, .record = !options.report.empty(), .device = {}});
    SceneManager::LoadScene(options.scene);
    if (!SceneManager::IsRegistered(options.scene)) return 2;
    const AttachedRenderer attached(*renderer);

    // With --autoplay the bot plays in the window, so a person can watch.
    std::unique_ptr<AutoplayBot> bot;
    if (options.autoplay) bot = std::make_unique<AutoplayBot>(*options.autoplay, options.wrongLevels);

    double last = GlWindow::Seconds();
    for (long frame = 0; window->PumpEvents(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (bot && bot->Done()) break;
        const double now = GlWindow::Seconds();
        const float delta = std::min(static_cast<float>(now - last), MAX_FRAME_SECONDS);
        // The first interval includes the start; the others are what the player sees.
        if (frame > 0) renderer->Scale().AddFrame(now - last);
        last = now;
        renderer->Scale().SetPixelDensity(window->PixelDensity());
        if (bot) bot->BeforeFrame();
        Engine::Frame(delta);
        window->Swap();
        if (!window->Vsync()) GlWindow::Sleep(MIN_FRAME_SECONDS_WITHOUT_VSYNC - (GlWindow::Seconds() - now));
    }
    return bot ? bot->Finish(options.report) : 0;
}

int RunScreenshot(const Options& options) {
    GlWindowSettings settings;
    settings.width = Screen::DEFAULT_WIDTH;
    settings.height = Screen::DEFAULT_HEIGHT;
    settings.hidden = true;
    settings.resizable = false;
    settings.vsync = false;
    const std::unique_ptr<GlWindow> window = OpenOrSay(settings);
    if (!window) return 1;
    const std::unique_ptr<Renderer> renderer = MakeRendererOrSay();
    if (!renderer) return 1;
    // A hidden window's own pixels are not kept everywhere, and a high-density screen would change
    // the size: the shot is drawn offscreen at the portrait reference size (at one pixel a point,
    // within the pixel budget: the whole resolution, unless --render-scale says otherwise).
    renderer->SetOffscreen(true);
    renderer->Scale().Pin(options.renderScale);
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);

    SceneManager::LoadScene(options.scene);
    if (!SceneManager::IsRegistered(options.scene)) return 2;

    // The frame that ends at the requested moment; the first frame at least, which loads the scene.
    const long frames = std::max(1L, std::lround(options.screenshotAt / FIXED_FRAME_SECONDS));
    // With --autoplay the moment shows the bot's play (say, the packing phase).
    std::unique_ptr<AutoplayBot> bot;
    if (options.autoplay) bot = std::make_unique<AutoplayBot>(*options.autoplay, options.wrongLevels);
    std::vector<uint8_t> pixels;
    {
        for (long frame = 1; frame < frames; ++frame) {
            if (bot) bot->BeforeFrame();
            Engine::Frame(FIXED_FRAME_SECONDS);
        }
        // Only the last frame is drawn: the ones before it would be thrown away.
        const AttachedRenderer attached(*renderer);
        OpenSettings(options.settings);
        if (bot) bot->BeforeFrame();
        Engine::Frame(FIXED_FRAME_SECONDS);
        pixels = renderer->ReadPixels();
    }
    std::string problem;
    if (!WritePng(options.screenshot, Screen::Width(), Screen::Height(), pixels, problem)) {
        std::cerr << "packline: cannot write the screenshot to " << options.screenshot << ": " << problem
                  << "\n";
        return 1;
    }
    return 0;
}
