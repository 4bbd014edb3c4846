#include "app/web/BrowserCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/window/PointerMapping.h"
#include "platform/input/PointerFeed.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {
constexpr const char* CANVAS = "#canvas";
constexpr const char* INTERFACE_CANVAS = "#interface";
constexpr long NO_FINGER = -1;

long finger = NO_FINGER;
bool mousePressed = false;
glm::ivec2 cssSize{0};
glm::ivec2 drawableSize{0};
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE sceneContext = 0;
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE interfaceContext = 0;
glm::ivec2 sceneSize{0};

// The interface's canvas over the game's: the page's stylesheet stacks it there, at the same size,
// and lets every touch through to the game's canvas below.
class InterfaceCanvas : public InterfaceLayer {
public:
    void UseLayer() override { emscripten_webgl_make_context_current(interfaceContext); }
    void UseTarget() override { emscripten_webgl_make_context_current(sceneContext); }
    void SizeTarget(glm::ivec2 pixels) override {
        if (pixels == sceneSize) return;
        sceneSize = pixels;
        emscripten_set_canvas_element_size(CANVAS, pixels.x, pixels.y);
    }
};
InterfaceCanvas interfaceCanvas;

glm::vec2 PageToScreen(long x, long y) {
    return MouseToScreen(static_cast<float>(x), static_cast<float>(y), cssSize, drawableSize);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger == NO_FINGER) finger = touch.identifier;
        if (touch.identifier != finger) continue;
        const glm::vec2 p = PageToScreen(touch.targetX, touch.targetY);
        PointerFeed::Move(p.x, p.y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) PointerFeed::Down();
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            PointerFeed::Up();
            finger = NO_FINGER;
        }
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    const glm::vec2 p = PageToScreen(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        PointerFeed::Move(p.x, p.y);
        return EM_FALSE;
    }
    if (event->button != 0) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down == mousePressed) return EM_TRUE;  // a press the engine already knows about
    mousePressed = down;
    PointerFeed::Move(p.x, p.y);
    if (down) {
        PointerFeed::Down();
    } else {
        PointerFeed::Up();
    }
    return EM_TRUE;
}
}  // namespace

bool BrowserCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // Both canvases keep their pixels between frames: a frame draws again only what changed.
    attributes.preserveDrawingBuffer = EM_TRUE;
    // The renderer smooths the 3D picture itself, at its own scale; a multisampled canvas would make
    // every pixel of the full-resolution frame (the interface's too) pay for four samples.
    attributes.antialias = EM_FALSE;
    sceneContext = emscripten_webgl_create_context(CANVAS, &attributes);
    if (sceneContext <= 0) {
        error = "this browser has no WebGL 2";
        return false;
    }
    // The interface's own canvas: see-through where it draws nothing.
    attributes.alpha = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    interfaceContext = emscripten_webgl_create_context(INTERFACE_CANVAS, &attributes);
    emscripten_webgl_make_context_current(sceneContext);

    emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
    FollowSize();
    return true;
}

void BrowserCanvas::FollowSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(CANVAS, &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 css{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
    const glm::ivec2 drawable{std::max(1, static_cast<int>(std::lround(width * ratio))),
                              std::max(1, static_cast<int>(std::lround(height * ratio)))};
    if (css == cssSize && drawable == drawableSize) return;
    cssSize = css;
    drawableSize = drawable;
    // With the interface on its own canvas the game's canvas is sized by the renderer (its 3D
    // picture's scale); without, it is the screen.
    emscripten_set_canvas_element_size(interfaceContext > 0 ? INTERFACE_CANVAS : CANVAS, drawable.x,
                                       drawable.y);
    Screen::SetSize(drawable.x, drawable.y);
}

InterfaceLayer* BrowserCanvas::Layer() {
    return interfaceContext > 0 ? &interfaceCanvas : nullptr;
}

float BrowserCanvas::CssPixelsPerScreenPixel() {
    return drawableSize.x > 0 ? static_cast<float>(cssSize.x) / static_cast<float>(drawableSize.x) : 1.0f;
}

glm::vec2 BrowserCanvas::ScreenToPage(glm::vec2 screen) {
    const float scale = CssPixelsPerScreenPixel();
    return {screen.x * scale, (static_cast<float>(drawableSize.y) - screen.y) * scale};
}
