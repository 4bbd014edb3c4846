#include "app/window/GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "app/window/DrawingHeap.h"
#include "app/window/PointerMapping.h"
#include "platform/input/PointerFeed.h"
#include "platform/render/Screen.h"

namespace {
// The finger that drives the pointer; the others are ignored until it lifts.
constexpr SDL_FingerID NO_FINGER = -1;

// Without a runtime folder there can be no Wayland session, and probing for one only prints the
// client library's complaint; the other drivers are tried in SDL's own order.
void SkipImpossibleWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr || SDL_getenv("XDG_RUNTIME_DIR") != nullptr) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "wayland") continue;
        if (!drivers.empty()) drivers += ",";
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Video stays initialised, and the GL library loaded, until the process ends: unloading the GL
// driver would leave what it allocated at start-up without a module to name it by, so the leak
// checker could no longer tell the driver's own leftovers from ours.
bool StartVideo() {
    static bool started = false;
    if (started) return true;
    SkipImpossibleWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    started = true;
    return true;
}

void KeepGlLibraryLoaded() {
    static const bool pinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
}

void SetContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(PACKLINE_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// SDL falls back to drivers that draw into memory when no window system answers. Hidden windows
// (screenshots, rendered tests) work there; a window for the player does not, unless asked for.
bool ShowsNothing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_getenv("SDL_VIDEODRIVER") != nullptr) return false;
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}
}  // namespace

struct GlWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_FingerID finger = NO_FINGER;
    bool mousePressed = false;
};

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowSettings& settings, std::string& error,
                                         Failure* failure) {
    auto fail = [&](Failure kind) {
        error = SDL_GetError();
        if (error.empty()) error = "unknown SDL error";
        if (failure != nullptr) *failure = kind;
        return nullptr;
    };
    if (failure != nullptr) *failure = Failure::None;
    KeepHeapForDrawing();
    if (!StartVideo()) return fail(Failure::NoDisplay);
    if (!settings.hidden && ShowsNothing()) {
        SDL_SetError("no X11 or Wayland display found");
        return fail(Failure::NoDisplay);
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    auto sdl = std::make_unique<Sdl>();
    // First with the samples asked for; a display without a multisampled visual refuses the window or
    // its context, and then it opens with plain pixels.
    int samples = settings.hidden ? 1 : std::max(settings.multisamples, 1);
    for (;;) {
        SetContextAttributes(samples);
        sdl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
        if (sdl->window != nullptr) {
            KeepGlLibraryLoaded();
            sdl->context = SDL_GL_CreateContext(sdl->window);
            if (sdl->context != nullptr) break;
        }
        if (samples == 1) {
            if (sdl->window == nullptr) return fail(Failure::NoContext);
            fail(Failure::NoContext);
            SDL_DestroyWindow(sdl->window);
            return nullptr;
        }
        if (sdl->window != nullptr) SDL_DestroyWindow(sdl->window);
        sdl->window = nullptr;
        samples = 1;
    }
    SDL_GL_MakeCurrent(sdl->window, sdl->context);

    std::unique_ptr<GlWindow> window(new GlWindow(std::move(sdl)));
    int gotSamples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &gotSamples) != 0) gotSamples = 0;
    window->multisamples_ = std::max(gotSamples, 1);
    window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->vsync_) SDL_GL_SetSwapInterval(0);
    window->Resized();
    return window;
}

GlWindow::GlWindow(std::unique_ptr<Sdl> sdl) : sdl_(std::move(sdl)) {}

GlWindow::~GlWindow() {
    SDL_GL_MakeCurrent(sdl_->window, nullptr);
    SDL_GL_DeleteContext(sdl_->context);
    SDL_DestroyWindow(sdl_->window);
}

glm::ivec2 GlWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &width, &height);
    return {width, height};
}

glm::ivec2 GlWindow::WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl_->window, &width, &height);
    return {width, height};
}

float GlWindow::PixelDensity() const {
    const glm::ivec2 window = WindowSize();
    if (window.x <= 0) return 1.0f;
    return std::max(static_cast<float>(DrawableSize().x) / static_cast<float>(window.x), 0.01f);
}

void GlWindow::Resized() {
    const glm::ivec2 size = DrawableSize();
    Screen::SetSize(size.x, size.y);
}

bool GlWindow::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)
                    Resized();
                break;
            // SDL also reports touches as mouse events; those are taken from the finger events below.
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                {
                    const glm::vec2 p =
                        MouseToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                      WindowSize(), DrawableSize());
                    PointerFeed::Move(p.x, p.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (down == sdl_->mousePressed) break;  // a press the engine already knows about
                const glm::vec2 p =
                    MouseToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                                  WindowSize(), DrawableSize());
                PointerFeed::Move(p.x, p.y);
                if (down) {
                    PointerFeed::Down();
                } else {
                    PointerFeed::Up();
                }
                sdl_->mousePressed = down;
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const SDL_TouchFingerEvent& touch = event.tfinger;
                if (event.type == SDL_FINGERDOWN && sdl_->finger == NO_FINGER) sdl_->finger = touch.fingerId;
                if (touch.fingerId != sdl_->finger) break;
                const glm::vec2 p = TouchToScreen(touch.x, touch.y, DrawableSize());
                PointerFeed::Move(p.x, p.y);
                if (event.type == SDL_FINGERDOWN) PointerFeed::Down();
                if (event.type == SDL_FINGERUP) {
                    PointerFeed::Up();
                    sdl_->finger = NO_FINGER;
                }
                break;
            }
            default:
                break;
        }
    }
    return open;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(sdl_->window);
}

double GlWindow::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void GlWindow::Sleep(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}
