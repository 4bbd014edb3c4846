// packline in a browser: the same game as the desktop build, drawn with WebGL 2 on a full-screen
// canvas, driven by the browser's animation frames, its progress kept in the browser's storage.
// The page (index.html) shows a loading indicator until the first frame is drawn, and a message
// instead of the game when something is missing, and pauses the game while it is hidden. Only one
// tab of the site plays (one-tab.js); when another tab takes the game, the page stops this one for
// good.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/web/BrowserAnalytics.h"
#include "app/web/BrowserAudio.h"
#include "app/web/BrowserCanvas.h"
#include "app/web/BrowserSettings.h"
#include "app/web/BrowserStorage.h"
#include "content/Content.h"
#include "platform/PlatformSystems.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace {
constexpr const char* ASSETS_FOLDER = "/assets";  // packed into the page's data file at build time
constexpr float MAX_FRAME_SECONDS = 0.1f;         // a hidden tab or a stall never jumps further than this

std::unique_ptr<Renderer> renderer;
double lastFrameMs = 0.0;
bool drewFirstFrame = false;

// The page shell defines these on `Module`; a page without them (a bare build) still runs.
EM_JS(void, TellPageFirstFrame, (), {
    if (Module.packlineFirstFrame) Module.packlineFirstFrame();
});
// Set by the page when another tab takes the game: from then on this page neither starts the game
// nor runs a frame, so it writes nothing more to the progress that the other tab now owns.
EM_JS(bool, PageStoppedGame, (), { return !!Module.packlineStopped; });
// Set by the page while it is hidden or a phone is held sideways (page-life.js).
EM_JS(bool, PagePausedGame, (), { return !!Module.packlinePaused; });
// The page's `render-scale` query parameter (a number from 0.1 to 1: the 3D picture's fraction of the
// canvas's resolution, fixed), or an empty string; the renderer's policy applies without one.
EM_JS(char*, PageRenderScale, (), {
    var value = new URLSearchParams(location.search).get("render-scale");
    return stringToNewUTF8(value ? value : "");
});
// WebGL calls every driver "WebKit WebGL"; the one underneath is named only through this extension
// (which a browser may withhold: then it counts as a GPU).
EM_JS(int, BrowserDrawsInSoftware, (), {
    var info = GLctx ? GLctx.getExtension("WEBGL_debug_renderer_info") : null;
    if (!info) return 0;
    var name = String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) || "");
    return name.indexOf("SwiftShader") >= 0 || name.indexOf("llvmpipe") >= 0 || name.indexOf("softpipe") >= 0
               ? 1
               : 0;
});
EM_JS(void, TellPageFailure, (const char* message), {
    var text = UTF8ToString(message);
    console.error("packline: " + text);
    if (Module.packlineFailed) Module.packlineFailed(text);
});

EM_BOOL Frame(double nowMs, void*) {
    if (PageStoppedGame()) return EM_FALSE;  // ends the animation frame loop
    if (PagePausedGame()) {
        lastFrameMs = 0.0;  // the first frame after the pause is a frame long, not the pause
        return EM_TRUE;
    }
    const float delta = lastFrameMs > 0.0
                            ? std::min(static_cast<float>((nowMs - lastFrameMs) / 1000.0), MAX_FRAME_SECONDS)
                            : 1.0f / 60.0f;
    // The interval between animation frames is what the player sees of the frame's cost (the
    // drawing itself runs in the browser's GPU process, after this call returns).
    if (lastFrameMs > 0.0) renderer->Scale().AddFrame((nowMs - lastFrameMs) / 1000.0);
    lastFrameMs = nowMs;
    BrowserCanvas::FollowSize();
    renderer->Scale().SetPixelDensity(static_cast<float>(emscripten_get_device_pixel_ratio()));
    Engine::Frame(delta);
    if (!drewFirstFrame) {
        drewFirstFrame = true;
        TellPageFirstFrame();
    }
    return EM_TRUE;
}

void PinRenderScale() {
    char* text = PageRenderScale();
    const std::string value = text;
    std::free(text);
    if (value.empty()) return;
    char* end = nullptr;
    const double scale = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0' || !std::isfinite(scale) || scale < RenderScale::MIN_PINNED ||
        scale > 1.0) {
        emscripten_log(EM_LOG_WARN, "packline: render-scale=%s is not a number from 0.1 to 1; ignored",
                       value.c_str());
        return;
    }
    renderer->Scale().Pin(static_cast<float>(scale));
}

void StartGame() {
    if (PageStoppedGame()) return;
    // The page's lock lets one tab play, so what a closed tab's interrupted write left is nobody's.
    AtomicFile::RemoveLeftovers(BrowserStorage::FOLDER);
    std::string error;
    if (!BrowserCanvas::Open(error)) {
        TellPageFailure(error.c_str());
        return;
    }
    try {
        renderer = std::make_unique<Renderer>();
        renderer->SetInterfaceLayer(BrowserCanvas::Layer());
        renderer->SetDrawsAlone(true);
    } catch (const std::runtime_error& failure) {
        TellPageFailure((std::string("cannot draw: ") + failure.what()).c_str());
        return;
    }
    // A software rasterizer pays for every sample: there the edge pass smooths the 3D picture.
    if (BrowserDrawsInSoftware() != 0) renderer->SetAntialiasing(Antialiasing::PostProcess);
    PinRenderScale();
    Engine::AddSystem(renderer.get());
    BrowserAudio::Start();
    BrowserAnalytics::Start();
    BrowserSettings::Apply();
    SceneManager::LoadScene("Main");
    emscripten_request_animation_frame_loop(Frame, nullptr);
}
}  // namespace

// The 3D picture's scale and the last frame's sizes, for the page's tests and benchmark.
extern "C" EMSCRIPTEN_KEEPALIVE const char* packline_render_scale() {
    static std::string answer;
    if (!renderer) return "null";
    const RenderStats& frame = renderer->LastFrameStats();
    answer = nlohmann::json{{"scale", renderer->Scale().Scale()},
                            {"pinned", renderer->Scale().Pinned().has_value()},
                            {"steps", renderer->Scale().Steps()},
                            {"scene", {frame.scene.x, frame.scene.y}},
                            {"target", {frame.target.x, frame.target.y}},
                            {"interfaceKept", frame.interfaceKept},
                            {"interfacePixels", frame.interfacePixels},
                            {"sceneKept", frame.sceneKept},
                            {"scenePixels", frame.scenePixels}}
                 .dump();
    return answer.c_str();
}

int main() {
    DataFolder::Set(BrowserStorage::FOLDER);
    Assets::SetRoot(ASSETS_FOLDER);
    Random::InitState(1);  // as the desktop game starts without --seed
    InstallPlatformSystems();
    RegisterContent();
    // The saved progress must be in the folder before the first scene reads it.
    BrowserStorage::Mount(StartGame);
    return 0;
}
