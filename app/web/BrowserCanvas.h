#pragma once
// The page's full-screen canvas: a WebGL 2 context, its size in device pixels, and the browser's
// touch and mouse events turned into the engine's pointer. Emscripten's HTML5 input and canvas calls
// stay inside this module.
//
// Touch: the first finger drives the pointer; other fingers are ignored until it lifts. The touch
// events are taken from the page (no scrolling, zooming or emulated mouse events follow them).
// Mouse: the left button.
#include <glm/glm.hpp>
#include <string>

class InterfaceLayer;

namespace BrowserCanvas {
// Creates the WebGL 2 context on the canvas "#canvas" and makes it current, and one on the canvas
// "#interface" stacked over it, and starts listening to the input. False, with `error` saying why,
// when the browser has no WebGL 2.
bool Open(std::string& error);

// The interface's canvas as the renderer's layer (Renderer::SetInterfaceLayer), or nullptr when the
// browser gave it no context (then everything is drawn on "#canvas").
InterfaceLayer* Layer();

// Matches the screen's drawing buffer (the interface's canvas, or "#canvas" without it) to the
// canvas's shown size times the device pixel ratio, and updates `Screen::SetSize` when that changed.
// Call once before every frame.
void FollowSize();

// Page (CSS) pixels per screen pixel: screen pixels are device pixels from the bottom-left, y up.
float CssPixelsPerScreenPixel();
// A screen point in page pixels from the canvas's top-left, y down (what a page's script taps).
glm::vec2 ScreenToPage(glm::vec2 screen);
}  // namespace BrowserCanvas
