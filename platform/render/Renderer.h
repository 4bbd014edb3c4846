#pragma once
// The OpenGL backend: draws the active scene every frame. It is the only code that calls OpenGL
// (3.3 core on the desktop, ES 3.0 on a phone); it sets the state it needs and puts back what it
// found, so a front end or a tool may draw around it.
//
// Each frame (`Draw`, called by the frame loop once the renderer is added as an engine system):
//   0. when the scene's first shadow-casting light (`Light`) has shadows on, its depth map is drawn
//      from the solid meshes on the main camera's layers (never "UI") that cast shadows
//      (`MeshRenderer::CastsShadows`); it is kept from the last frame while those meshes, their
//      poses and the light's view are all the same;
//   1. the target is cleared to the scene's backdrop (`RenderSettings`), then every active, enabled
//      camera draws in depth order (`Camera::AllCameras`), each over the picture so far; the depth
//      buffer is cleared once, and again only before a camera that depth-tests after another wrote it:
//      a. the mesh renderers on layers in its culling mask: solid ones near to far with depth test
//         and back faces culled, then the see-through ones (alpha below one), far to near, blended;
//         lit by the scene's lights, with the shadow map for perspective cameras (on meshes that
//         receive shadows, `MeshRenderer::ReceivesShadows`);
//      b. the 2D elements (`UiDrawable`: UI components, sprite renderers) on those layers, in tree
//         order, blended, without depth test;
//      c. trails and particle effects on those layers, blended, depth-tested against the meshes.
//   2. with anti-aliasing, the multisampled picture is resolved at the end, or the edge pass runs
//      before the first orthographic camera (so the UI's own smooth text is not softened).
// Below full resolution (`Scale`, a RenderScale) the cameras before the first orthographic one draw
// into a smaller picture, which is smoothed (edge pass) or resolved at its own size; the cameras
// from the first orthographic one on (the interface and its text) draw at the target's full
// resolution into a picture of their own, kept while they would draw just the same again (no mesh,
// texture, camera or light changed), where only some 2D batches, trails or particles changed drawn
// again only where they were and are (a guiding hand bobbing); one pass then stretches the 3D
// picture over the target and lays the interface over it. With an interface layer (a browser page's
// second canvas, `SetInterfaceLayer`) the target holds the 3D picture alone at its own size, kept
// and drawn again in part in the same way, and the interface is drawn, kept and drawn again in part
// in the layer, which the display lays over the target. The frame's sizes are in `LastFrameStats`.
// What is drawn comes from the lists the drawables keep of themselves (`Registered`), filtered to
// the active scene, active objects and enabled components.
// Meshes and sprites are uploaded the first time they are drawn and again when their version
// changes; a texture gets its whole mipmap chain (text: its coverage alone, one byte a texel). A
// painted sprite then drops its pixels (`Sprite::ReleasePixels`), and its texture, the picture's one
// copy, stays while the sprite lives. Other textures and meshes are freed once undrawn for a while,
// and any texture once its sprite is gone.
//
// The renderer is optional: the headless runner and most tests never make one. It needs a current
// OpenGL context, made by the front end, for its whole life (constructor to destructor).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderScale.h"

class Camera;

struct RenderStats {
    int cameras = 0;
    int meshes = 0;         // mesh renderers drawn (once per camera that drew them)
    int batches = 0;        // 2D batches, trails and particle effects drawn
    int shadowCasters = 0;  // meshes drawn into the shadow map (none in a frame that keeps the last map)
    int triangles = 0;      // all triangles submitted
    glm::ivec2 scene{0};    // pixels of the 3D picture (the target's size at full scale)
    glm::ivec2 target{0};   // pixels of the finished frame
    // Below full scale: whether the interface's picture of the last frame was kept, whole or but
    // for the part drawn again (`interfacePixels` of it: where 2D batches changed), instead of
    // drawn again whole; its meshes and batches count as drawn only when any of it is.
    bool interfaceKept = false;
    int interfacePixels = 0;
    // With an interface layer: whether the 3D picture of the last frame was left as it was (nothing
    // in it changed), and the pixels of it drawn again (where its 2D batches changed, or all).
    bool sceneKept = false;
    int scenePixels = 0;
};

enum class Antialiasing { Off, Multisample, PostProcess };

// A drawing surface over the target that covers the same screen at its full resolution, with a GL
// context of its own (a browser page's second canvas, stacked on the first). The pixels of both the
// layer and the target must stay from one frame to the next until drawn over. The front end makes
// it; the renderer draws the interface there, and the 3D picture fills the target at its own reduced
// size, which the display stretches under the layer, each only where it changed: no pass of the
// renderer then touches every screen pixel.
class InterfaceLayer {
public:
    virtual ~InterfaceLayer() = default;
    // Makes the layer's context current; makes the target's context current again.
    virtual void UseLayer() = 0;
    virtual void UseTarget() = 0;
    // Gives the target's own drawing buffer this many pixels (the screen's size stays the layer's).
    virtual void SizeTarget(glm::ivec2 pixels) = 0;
    // The framebuffers drawn into, each in its context: 0, a canvas's own, unless the layer says
    // otherwise (a test draws both into textures of one context).
    virtual unsigned TargetFramebuffer() const { return 0; }
    virtual unsigned LayerFramebuffer() const { return 0; }
};

class Renderer : public EngineSystem {
public:
    // Compiles the shaders and picks the anti-aliasing for the driver; throws std::runtime_error (with the
    // driver's message) when the context is not OpenGL 3.3 / ES 3.0 or better or a shader does not build.
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Whether the current context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader). WebGL
    // names every driver alike, so there the browser front end tells (SetAntialiasing).
    static bool SoftwareRasterizer();

    // Draw into an offscreen framebuffer of the screen's size instead of the window's own
    // (screenshots and tests, where a hidden window's pixels may not be kept).
    void SetOffscreen(bool offscreen);
    bool Offscreen() const { return offscreen_; }
    // How edges are smoothed: 4 samples a pixel resolved at the end of the frame, or one edge-finding
    // pass over the finished picture (a software renderer pays for every sample: there it is the
    // default), or not at all. A target that multisamples already (a window or canvas that asked
    // for it) is drawn into directly whatever the setting; a driver that cannot multisample gets the
    // edge pass instead.
    void SetAntialiasing(Antialiasing mode) { antialiasing_ = mode; }
    Antialiasing GetAntialiasing() const { return antialiasing_; }
    // Whether the renderer is the only code drawing in its contexts (a browser page's canvases): then a
    // frame neither reads the state it finds nor puts it back, since in a browser every such read
    // waits for the GPU process to finish all that was asked before it. Off by default.
    void SetDrawsAlone(bool alone) { drawsAlone_ = alone; }

    // Renders one frame of the active scene at `Screen::Width()` x `Screen::Height()`.
    void Draw() override;
    // Drops what belongs to the scene going away (textures of sprites it may have owned).
    void OnSceneUnload() override;

    // The last frame's pixels: RGBA, 8 bits a channel, rows bottom to top, screen-sized.
    std::vector<uint8_t> ReadPixels() const;
    // Waits until the GPU has finished every command so far (benchmarks).
    void Finish() const;

    const RenderStats& LastFrameStats() const { return stats_; }

    // How finely the 3D picture is drawn. The front end tells it the pixel density and every
    // frame's measured time (or pins it); the renderer gives it the screen's size each frame.
    RenderScale& Scale() { return scale_; }
    const RenderScale& Scale() const { return scale_; }

    // Draws the interface on `layer` from the next frame on, its shaders built in the layer's
    // context now (throws std::runtime_error as the constructor does); nullptr draws everything into
    // the target again. The layer must stay until it is replaced or the renderer is gone. Offscreen
    // frames (SetOffscreen) draw into one picture, as without a layer.
    void SetInterfaceLayer(InterfaceLayer* layer);

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
    InterfaceLayer* layer_ = nullptr;
    // Draws the cameras from `first` on into the layer, in its context.
    void DrawLayer(const std::vector<Camera*>& cameras, size_t first, int width, int height);
    std::unique_ptr<Gl> layerGl_;  // the layer's context's programs, textures and kept interface
    bool offscreen_ = false;
    bool drawsAlone_ = false;
    Antialiasing antialiasing_ = Antialiasing::PostProcess;
    RenderScale scale_;
    RenderStats stats_;
};
