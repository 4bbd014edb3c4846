#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (ES 3.0 on a phone), and its
// events turned into the engine's input. SDL stays inside app/window; callers see only this class.
//
// `PumpEvents` handles everything the window reported since the last call: the mouse and the first
// finger of a touch screen go to `PointerFeed` in screen pixels (origin bottom-left, y up), a resize
// updates `Screen::SetSize` with the drawable size, and Escape, the back key or closing the window
// asks to quit.
//
// SDL's video system, once started, stays up until the process ends (closing a window keeps the GL
// driver loaded), so windows may be opened and closed again cheaply, as the rendered tests do.
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct GlWindowSettings {
    std::string title = "Packline";
    int width = 540;  // window points
    int height = 960;
    bool hidden = false;  // for screenshots and rendered tests
    bool resizable = true;
    bool vsync = true;
    // Samples a pixel of the window's framebuffer; when the display has no such visual the window
    // opens with one sample instead. The game's renderer smooths edges itself (its own multisampled
    // buffer on a GPU, an edge pass on a software rasterizer), so the game asks for one: a second
    // try at a window and context costs a software rasterizer about 150 ms of the start. A hidden
    // window always has one sample.
    int multisamples = 1;
};

class GlWindow {
public:
    enum class Failure { None, NoDisplay, NoContext };

    // Opens the window and makes its context current. On failure returns nullptr, says why in
    // `error` and which kind of failure in `failure` (no display at all, or no usable context).
    static std::unique_ptr<GlWindow> Open(const GlWindowSettings& settings, std::string& error,
                                          Failure* failure = nullptr);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Size of the GL drawable in pixels (larger than the window on a high-density screen).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Drawable pixels a window point (2 on a high-density screen), at least a hair above zero.
    float PixelDensity() const;
    // Whether the swap waits for the display's refresh.
    bool Vsync() const { return vsync_; }
    // Samples a pixel the window's framebuffer really has (1: none).
    int Multisamples() const { return multisamples_; }

    // False once the player has asked to quit.
    bool PumpEvents();
    void Swap();

    // Seconds since an arbitrary start, from the high-resolution counter.
    static double Seconds();
    static void Sleep(double seconds);

private:
    struct Sdl;
    explicit GlWindow(std::unique_ptr<Sdl> sdl);
    void Resized();

    std::unique_ptr<Sdl> sdl_;
    bool vsync_ = false;
    int multisamples_ = 1;
};
