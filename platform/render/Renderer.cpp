#include "platform/render/Renderer.h"

// On the desktop the entry points come through libepoxy; a browser build has WebGL 2 (GL ES 3.0) only.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MipmapChain.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Sprite.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiMesh.h"

namespace {

// Frames a mesh or texture may go undrawn before its GPU copy is freed, and how often to look (also
// for textures whose sprite is gone).
constexpr long EVICT_AFTER_FRAMES = 600;
constexpr long EVICT_EVERY_FRAMES = 60;
// Samples a pixel when the renderer multisamples.
constexpr int MULTISAMPLES = 4;

GLuint CompileShader(GLenum type, const char* body, const char* what, const char* defines = "") {
    const GLuint shader = glCreateShader(type);
    const char* sources[3] = {GLSL_VERSION, defines, body};
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the ") + what + " shader does not compile: " + log.c_str());
    }
    return shader;
}

GLuint LinkProgram(const char* vertex, const char* fragment, const char* what, const char* defines = "") {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, what, defines);
    GLuint fs = 0;
    try {
        fs = CompileShader(GL_FRAGMENT_SHADER, fragment, what, defines);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("the ") + what + " shaders do not link: " + log.c_str());
    }
    return program;
}

// Uploads pixels (RGBA8, or one coverage byte a texel) as level 0 of the bound texture and every
// smaller level down to 1 x 1, made on the CPU (MipmapChain), and sets how every texture of the
// renderer is sampled. glGenerateMipmap would make the same levels, but a software driver builds and
// compiles a blit program for it (one for every new kind of texture size): that cost two thirds of
// the start-up, and a stall whenever a panel of a new size first showed.
void UploadTexture(int width, int height, bool coverage, const std::vector<uint8_t>& pixels) {
    const GLint internalFormat = coverage ? GL_R8 : GL_RGBA8;
    const GLenum format = coverage ? GL_RED : GL_RGBA;
    const int channels = coverage ? 1 : 4;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows bottom to top, as the sprite keeps them: texture coordinate (0, 0) is its bottom-left.
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels.data());
    MipmapChain chain(pixels, width, height, channels);
    while (chain.Next()) {
        glTexImage2D(GL_TEXTURE_2D, chain.Level(), internalFormat, chain.Width(), chain.Height(), 0, format,
                     GL_UNSIGNED_BYTE, chain.Texels().data());
    }
    // One way of sampling for every texture (the plain white one is 2 x 2, so it has a chain too): a
    // software driver compiles a program for every combination of drawing state and sampling it meets.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, chain.Level());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Everything Draw and ReadPixels change, taken on entry and put back on exit (unless told there is
// nobody to keep it for).
class StateGuard {
public:
    explicit StateGuard(bool keep = true) : keep_(keep) {
        if (!keep_) return;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        glActiveTexture(GL_TEXTURE1);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture1_);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        polygonOffset_ = glIsEnabled(GL_POLYGON_OFFSET_FILL);
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &offsetFactor_);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &offsetUnits_);
        depthTest_ = glIsEnabled(GL_DEPTH_TEST);
        cullFace_ = glIsEnabled(GL_CULL_FACE);
        blend_ = glIsEnabled(GL_BLEND);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullMode_);
        glGetIntegerv(GL_FRONT_FACE, &frontFace_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb_);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha_);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment_);
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment_);
    }
    ~StateGuard() {
        if (!keep_) return;
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture1_));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glActiveTexture(static_cast<GLenum>(activeTexture_));
        Set(GL_POLYGON_OFFSET_FILL, polygonOffset_);
        glPolygonOffset(offsetFactor_, offsetUnits_);
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        Set(GL_DEPTH_TEST, depthTest_);
        Set(GL_CULL_FACE, cullFace_);
        Set(GL_BLEND, blend_);
        Set(GL_SCISSOR_TEST, scissor_);
        glDepthMask(depthMask_);
        glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
        glDepthFunc(static_cast<GLenum>(depthFunc_));
        glCullFace(static_cast<GLenum>(cullMode_));
        glFrontFace(static_cast<GLenum>(frontFace_));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                            static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb_),
                                static_cast<GLenum>(blendEquationAlpha_));
        glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment_);
    }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    static void Set(GLenum capability, GLboolean enabled) {
        if (enabled) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    bool keep_;
    GLint program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, drawFramebuffer_ = 0, readFramebuffer_ = 0;
    GLint renderbuffer_ = 0, activeTexture_ = 0, texture_ = 0, texture1_ = 0;
    GLboolean polygonOffset_ = GL_FALSE;
    GLfloat offsetFactor_ = 0.0f, offsetUnits_ = 0.0f;
    GLint viewport_[4] = {0, 0, 0, 0};
    GLboolean depthTest_ = GL_FALSE, cullFace_ = GL_FALSE, blend_ = GL_FALSE, scissor_ = GL_FALSE;
    GLboolean depthMask_ = GL_TRUE;
    GLboolean colorMask_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLint depthFunc_ = GL_LESS, cullMode_ = GL_BACK, frontFace_ = GL_CCW;
    GLint blendSrcRgb_ = GL_ONE, blendDstRgb_ = GL_ZERO, blendSrcAlpha_ = GL_ONE, blendDstAlpha_ = GL_ZERO;
    GLint blendEquationRgb_ = GL_FUNC_ADD, blendEquationAlpha_ = GL_FUNC_ADD;
    GLfloat clearColor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLint unpackAlignment_ = 4, packAlignment_ = 4;
};

void UseBlending() {
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Straight alpha for colour; the target's alpha gathers coverage so it stays opaque over the backdrop.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Whether a registered component takes part in this frame of `scene`.
bool Live(const Component& component, const Scene& scene) {
    return !component.IsRemoving() && component.Enabled() && &component.gameObject().scene() == &scene &&
           component.gameObject().ActiveInHierarchy();
}

// A batch of world-space 2D triangles of one texture; merges into the previous one when it can.
void AddBatch(std::vector<UiBatch>& batches, const Sprite* texture, bool alphaOnly,
              std::vector<UiVertex>&& vertices) {
    if (vertices.empty()) return;
    if (!batches.empty() && batches.back().texture == texture && batches.back().alphaOnly == alphaOnly) {
        std::vector<UiVertex>& into = batches.back().vertices;
        into.insert(into.end(), vertices.begin(), vertices.end());
        return;
    }
    batches.push_back(UiBatch{texture, alphaOnly, std::move(vertices)});
}
}  // namespace

namespace {
// A framebuffer drawing into a texture that a later pass reads (with a depth buffer when asked for).
struct PictureTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;  // a texture
    GLuint depth = 0;  // a renderbuffer, or none
    int width = 0;
    int height = 0;

    void Ensure(int newWidth, int newHeight, bool withDepth, const char* what);
    void Free();
};
}  // namespace

struct Renderer::Gl {
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        unsigned version = 0;
        long lastUsed = 0;
    };
    struct GpuTexture {
        GLuint texture = 0;
        unsigned version = 0;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
        std::weak_ptr<const void> sprite;  // expires with the sprite
        // Whether the sprite can paint its pixels again (it has dropped them): then this texture is
        // the picture's only copy and stays as long as the sprite lives.
        bool onlyCopy = false;
    };
    struct MeshUniforms {
        GLint model, viewProjection, normalMatrix, color, gloss, toLight, lightColor, toRim, rimColor,
            skyColor, groundColor, eye, viewForward, orthographic, shadowMap, shadowMatrix, shadowSpread,
            shadowStrength, shadowNormalOffset;
    };
    // The mesh shader comes in variants with and without the shadow lookup and the highlight: a
    // software rasterizer runs both sides of a branch for every pixel, so a lookup that a mesh does
    // not need would still cost it (the two were half of a frame's shading).
    static constexpr int SHADOWED_VARIANT = 1;
    static constexpr int GLOSSY_VARIANT = 2;
    static constexpr int MESH_VARIANTS = 4;
    struct MeshProgram {
        GLuint program = 0;
        MeshUniforms uniforms{};
        long preparedPass = -1;  // the camera pass whose view and lights its uniforms hold
    };
    // What every mesh program gets from the camera drawing now.
    struct MeshPass {
        long number = 0;
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, -1.0f};
        bool orthographic = false;
        bool shadowed = false;
    };
    struct ShadowUniforms {
        GLint model, viewProjection;
    };
    // The scene's lights and settings as this frame draws them.
    struct Lighting {
        glm::vec4 clearColor = RenderSettings::DEFAULT_CLEAR_COLOR;
        glm::vec3 skyColor = RenderSettings::DEFAULT_SKY_COLOR;
        glm::vec3 groundColor = RenderSettings::DEFAULT_GROUND_COLOR;
        glm::vec3 toLight[2] = {glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)};
        glm::vec3 lightColor[2] = {glm::vec3(0.0f), glm::vec3(0.0f)};
        glm::vec3 toRim{0.0f, 1.0f, 0.0f};
        glm::vec3 rimColor{0.0f};
        const Light* shadowLight = nullptr;  // the first light, when its shadows are on
        glm::mat4 shadowMatrix{1.0f};        // world to the map's texture coordinates and depth
        bool shadowsDrawn = false;
    };
    struct SpriteUniforms {
        GLint viewProjection, texture, alphaOnly;
    };

    // What one camera draws this frame, gathered before any of it is drawn.
    struct CameraPass {
        const Camera* camera = nullptr;
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, -1.0f};
        std::vector<std::pair<float, const MeshRenderer*>> solid;       // near to far
        std::vector<std::pair<float, const MeshRenderer*>> seeThrough;  // far to near
        std::vector<UiBatch> batches;                                   // 2D elements, in tree order
        std::vector<UiBatch> effects;                                   // trails and particles
        void Clear() {
            solid.clear();
            seeThrough.clear();
            batches.clear();
            effects.clear();
        }
    };

    MeshProgram meshPrograms[MESH_VARIANTS];
    MeshPass meshPass;
    int meshVariant = -1;  // the mesh program in use in this camera pass, if any
    GLuint spriteProgram = 0;
    GLuint shadowProgram = 0;
    ShadowUniforms shadow{};
    SpriteUniforms sprite{};
    GLuint white = 0;
    GLuint streamArray = 0;
    GLuint streamBuffer = 0;
    size_t streamCapacity = 0;  // bytes
    // Offscreen, the finished picture: one sample a pixel, what ReadPixels reads.
    GLuint outputFramebuffer = 0;
    GLuint outputColor = 0;
    GLuint outputDepth = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    // With anti-aliasing, what the cameras draw into first: multisampled buffers resolved into the
    // output, or a texture the edge-smoothing pass reads.
    GLuint sceneFramebuffer = 0;
    GLuint sceneColor = 0;  // a renderbuffer (multisampled) or a texture (post-process)
    GLuint sceneDepth = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    Antialiasing sceneMode = Antialiasing::Off;
    // Below full scale, the 3D picture after smoothing or resolving, at its own size: what is
    // stretched over the target.
    PictureTarget resolved;
    // Below full scale, the interface (every camera from the first orthographic one on) at the
    // target's full resolution over transparent black, drawn again only when what it shows changes:
    // it is most of the full-resolution work, and most frames it is the same.
    PictureTarget overlay;  // with a depth buffer, for the interface's meshes
    // Each 2D batch (trails and particles too) of a kept picture: its contents' fingerprint and the
    // rectangle of the picture it covers (pixels: left, bottom, right, top).
    struct BatchPlace {
        uint64_t fingerprint;
        glm::vec4 rect;
    };
    // A picture kept from one frame to the next, drawn again only where it changed: when only some
    // of its batches change (a guiding hand bobbing, a label counting, a glow's sparks), only their
    // old and new places are drawn again; when anything else does, all of it.
    struct KeptPicture {
        bool current = false;  // it holds what `fingerprint` says
        glm::ivec2 size{0};
        uint64_t fingerprint = 0;         // what it shows, but for its batches' contents
        std::vector<BatchPlace> batches;  // as last drawn, in order
        std::vector<BatchPlace> frame;    // this frame's
    };
    // The part of a kept picture a frame draws again: nothing (from == to), some, or `whole`.
    struct Part {
        glm::ivec2 from{0};
        glm::ivec2 to{0};
        bool whole = true;
        bool Empty() const { return to.x <= from.x || to.y <= from.y; }
        int Pixels() const { return Empty() ? 0 : (to.x - from.x) * (to.y - from.y); }
    };
    // The interface over the 3D picture: `overlay`'s texture, or with an interface layer the layer's
    // own pixels (this Gl is then the layer's).
    KeptPicture keptInterface;
    std::vector<CameraPass> overlayPasses;  // this frame's; emptied once drawn
    // With an interface layer, the 3D cameras' passes of this frame (emptied once drawn), and the
    // target's 3D picture, kept in the same way.
    std::vector<CameraPass> scenePasses;
    KeptPicture keptScene;
    unsigned shadowMapDraws = 0;  // how often the map was drawn: the overlay's meshes read it
    GLuint postProgram = 0;
    GLint postTexel = -1;
    GLuint upscaleProgram = 0;
    GLuint composeProgram = 0;
    GLuint emptyArray = 0;  // the full-screen triangle needs no attributes
    GLint maxSamples = 0;   // the driver's most samples a pixel
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;  // depth, compared on lookup; always there (1 x 1 until a map is drawn)
    int shadowSize = 0;
    // What the shadow map holds: drawn again only when a caster, its pose or mesh, or the light's
    // view changes. Casters stand still for most frames, and on a software rasterizer the map's
    // million texels cost as much as the picture.
    struct ShadowCaster {
        const MeshRenderer* renderer;
        uint64_t mesh;
        unsigned version;
        glm::mat4 model;
        bool operator==(const ShadowCaster& other) const {
            return mesh == other.mesh && version == other.version && model == other.model;
        }
    };
    std::vector<ShadowCaster> shadowCasters;  // this frame's
    std::vector<ShadowCaster> mapCasters;     // the ones the map was drawn from
    glm::mat4 mapViewProjection{0.0f};
    glm::vec2 mapBias{0.0f};  // slope, constant
    bool mapCurrent = false;  // false until drawn, and after a resize
    Lighting lighting;
    bool depthWritten = false;  // since the depth buffer was last cleared
    // The 2D elements of this frame by object (ordered by object address), for the tree walk.
    std::vector<std::pair<const GameObject*, const UiDrawable*>> uiByObject;
    int lastWidth = 0;  // size of the last frame drawn
    int lastHeight = 0;
    bool lastOffscreen = false;
    long frame = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;  // by Sprite::Id * 2, plus 1 for coverage textures

    // Compiles the programs and makes the buffers in the current context; throws as the
    // constructor does. Release deletes everything this Gl made (its context current).
    void Build();
    void Release();
    const GpuMesh& Upload(const Mesh& source);
    // The texture of a sprite; with `coverage` only its alpha, as a one-byte-a-texel texture (text:
    // a quarter of the memory), which the sprite shader reads from the red channel.
    GLuint Texture(const Sprite* source, bool coverage);
    void EnsureOutput(int width, int height);
    void EnsureScene(int width, int height, Antialiasing mode);

    // The 3D picture at its reduced size, smoothed or resolved: the texture to stretch.
    GLuint ReducedPicture(Antialiasing mode, glm::ivec2 scene);
    // Draws the cameras from `first` on (the interface) over the reduced 3D picture at the target's
    // full resolution into the destination.
    void DrawReduced(const std::vector<Camera*>& cameras, size_t first, Antialiasing mode, glm::ivec2 scene,
                     GLuint destination, int width, int height, RenderStats& stats);
    // Draws the cameras from `first` on (the interface) into `framebuffer` at the target's full
    // resolution over transparent black, keeping what it drew there the last time: nothing when
    // nothing changed, the changed batches' places when only they did, else the whole picture.
    void DrawInterface(const std::vector<Camera*>& cameras, size_t first, GLuint framebuffer, int width,
                       int height, RenderStats& stats);
    // What the interface shows but for its 2D batches' contents, which go to `frameBatches`.
    // What `passes` show at a target of this size, but for their 2D batches' contents, which go to
    // `places` with the part of the target each batch covers. Whatever changes how a pass draws (a
    // mesh's new uniform, say) must be in it, or a kept picture would not be drawn again for it.
    uint64_t PassesFingerprint(const std::vector<CameraPass>& passes, int width, int height,
                               std::vector<BatchPlace>& places);
    // What of `kept` to draw again for `passes` at this size (`extra`: what else the picture rests
    // on), its changed part widened by `margin` pixels; notes the frame as drawn.
    Part PartToDraw(const std::vector<CameraPass>& passes, uint64_t extra, int width, int height, int margin,
                    KeptPicture& kept);
    // What the 3D picture rests on besides its passes: the smoothing and the backdrop and shadows' look.
    uint64_t SceneLook(Antialiasing mode) const;
    void FreeOutput();
    void FreeScene();
    void SmoothEdges(GLuint destination, int width, int height);
    // Draws `program` (the plain stretch, or the stretch under the interface's picture on unit 1)
    // over the whole destination, reading `source` on unit 0.
    void Upscale(GLuint program, GLuint source, GLuint destination, int width, int height);
    // Puts the cameras' picture so far into the destination, before the interface is drawn.
    void Compose(Antialiasing mode, bool reduced, glm::ivec2 scene, GLuint destination, int width,
                 int height);
    void ResizeShadowMap(int size);
    void Evict();
    void GatherLighting();
    void DrawShadowMap(RenderStats& stats);
    void ClearDepthIfWritten();
    void CollectCamera(const Camera& camera, CameraPass& pass, RenderStats& stats);
    void SubmitCamera(const CameraPass& pass, RenderStats& stats);
    void DrawCamera(const Camera& camera, RenderStats& stats);
    void UseMeshProgram(int variant);
    void DrawMesh(const MeshRenderer& renderer, RenderStats& stats);
    // Draws a mesh renderer's mesh with `modelUniform` (and `normalUniform` when there is one) set;
    // false when it has nothing to show.
    bool DrawGeometry(const MeshRenderer& renderer, GLint modelUniform, GLint normalUniform, int& triangles);
    bool DrawGeometry(const MeshRenderer& renderer, const glm::mat4& model, GLint modelUniform,
                      GLint normalUniform, int& triangles);
    void DrawBatches(const std::vector<UiBatch>& batches, RenderStats& stats);
};

const Renderer::Gl::GpuMesh& Renderer::Gl::Upload(const Mesh& source) {
    auto [it, created] = meshes.try_emplace(source.Id());
    GpuMesh& gpu = it->second;
    gpu.lastUsed = frame;
    if (!created && gpu.version == source.Version()) return gpu;
    if (created) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    } else {
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    const auto& vertices = source.Vertices();
    const auto& indices = source.Indices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.version = source.Version();
    return gpu;
}

GLuint Renderer::Gl::Texture(const Sprite* source, bool coverage) {
    if (source == nullptr || source->Width() <= 0 || source->Height() <= 0) return white;
    const uint64_t key = source->Id() * 2 + (coverage ? 1 : 0);
    const auto found = textures.find(key);
    if (found != textures.end() && found->second.version == source->Version() &&
        found->second.width == source->Width() && found->second.height == source->Height()) {
        found->second.lastUsed = frame;
        return found->second.texture;
    }
    // Only now the pixels are needed: a painted sprite paints them here, the first time it is drawn.
    const std::vector<uint8_t>& pixels = source->Pixels();
    const size_t texels = static_cast<size_t>(source->Width()) * static_cast<size_t>(source->Height());
    if (pixels.size() != texels * 4) return white;
    GpuTexture& gpu = found != textures.end() ? found->second : textures[key];
    gpu.lastUsed = frame;
    if (gpu.texture == 0) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    if (coverage) {
        std::vector<uint8_t> alpha(texels);
        for (size_t i = 0; i < texels; ++i) alpha[i] = pixels[i * 4 + 3];
        UploadTexture(source->Width(), source->Height(), true, alpha);
    } else {
        UploadTexture(source->Width(), source->Height(), false, pixels);
    }
    gpu.version = source->Version();
    gpu.width = source->Width();
    gpu.height = source->Height();
    gpu.sprite = source->Lifetime();
    // The texture holds the picture now, so a painted sprite drops its pixels. Painting them again
    // would cost milliseconds a picture, so its texture stays while the sprite lives (see Evict).
    gpu.onlyCopy = source->Repaintable();
    source->ReleasePixels();
    return gpu.texture;
}

namespace {
void CheckComplete(const char* what) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("the ") + what + " framebuffer is not complete");
}

// A texture a pass draws a whole picture into and a later pass reads (filtered, one level).
GLuint MakePictureTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint MakeRenderbuffer(GLsizei samples, GLenum format, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}
}  // namespace

void Renderer::Gl::EnsureOutput(int width, int height) {
    if (outputFramebuffer != 0 && outputWidth == width && outputHeight == height) return;
    FreeOutput();
    glGenFramebuffers(1, &outputFramebuffer);
    outputColor = MakeRenderbuffer(0, GL_RGBA8, width, height);
    outputDepth = MakeRenderbuffer(0, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, outputColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, outputDepth);
    try {
        CheckComplete("offscreen");
    } catch (...) {
        FreeOutput();
        throw;
    }
    outputWidth = width;
    outputHeight = height;
}

void Renderer::Gl::EnsureScene(int width, int height, Antialiasing mode) {
    if (sceneFramebuffer != 0 && sceneWidth == width && sceneHeight == height && sceneMode == mode) return;
    FreeScene();
    glGenFramebuffers(1, &sceneFramebuffer);
    const GLsizei samples =
        mode == Antialiasing::Multisample ? std::clamp(MULTISAMPLES, 1, std::max(maxSamples, 1)) : 0;
    if (mode == Antialiasing::Multisample) {
        sceneColor = MakeRenderbuffer(samples, GL_RGBA8, width, height);
    } else {
        sceneColor = MakePictureTexture(width, height);
    }
    sceneDepth = MakeRenderbuffer(samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    if (mode == Antialiasing::Multisample) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    sceneMode = mode;
    try {
        CheckComplete("anti-aliased scene");
    } catch (...) {
        FreeScene();
        throw;
    }
    sceneWidth = width;
    sceneHeight = height;
}

void PictureTarget::Ensure(int newWidth, int newHeight, bool withDepth, const char* what) {
    if (framebuffer != 0 && width == newWidth && height == newHeight && (depth != 0) == withDepth) return;
    Free();
    glGenFramebuffers(1, &framebuffer);
    color = MakePictureTexture(newWidth, newHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        depth = MakeRenderbuffer(0, GL_DEPTH24_STENCIL8, newWidth, newHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    try {
        CheckComplete(what);
    } catch (...) {
        Free();
        throw;
    }
    width = newWidth;
    height = newHeight;
}

void PictureTarget::Free() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (color != 0) glDeleteTextures(1, &color);
    if (depth != 0) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = 0;
}

void Renderer::Gl::FreeOutput() {
    if (outputFramebuffer != 0) glDeleteFramebuffers(1, &outputFramebuffer);
    if (outputColor != 0) glDeleteRenderbuffers(1, &outputColor);
    if (outputDepth != 0) glDeleteRenderbuffers(1, &outputDepth);
    outputFramebuffer = outputColor = outputDepth = 0;
    outputWidth = outputHeight = 0;
}

void Renderer::Gl::FreeScene() {
    if (sceneFramebuffer != 0) glDeleteFramebuffers(1, &sceneFramebuffer);
    if (sceneColor != 0) {
        if (sceneMode == Antialiasing::Multisample) {
            glDeleteRenderbuffers(1, &sceneColor);
        } else {
            glDeleteTextures(1, &sceneColor);
        }
    }
    if (sceneDepth != 0) glDeleteRenderbuffers(1, &sceneDepth);
    sceneFramebuffer = sceneColor = sceneDepth = 0;
    sceneWidth = sceneHeight = 0;
    sceneMode = Antialiasing::Off;
}

void Renderer::Gl::SmoothEdges(GLuint destination, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(postProgram);
    glUniform2f(postTexel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer::Gl::Upscale(GLuint program, GLuint source, GLuint destination, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, width, height);
    // The stretch covers every pixel; the clear first tells a tiling GPU (a phone's) that nothing of
    // the last frame needs loading, and leaves the depth buffer ready for the interface.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    depthWritten = false;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

GLuint Renderer::Gl::ReducedPicture(Antialiasing mode, glm::ivec2 scene) {
    switch (mode) {
        case Antialiasing::Off:
            return sceneColor;
        case Antialiasing::Multisample:
            resolved.Ensure(scene.x, scene.y, false, "scaled scene");
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
            glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, scene.x, scene.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            return resolved.color;
        case Antialiasing::PostProcess:
            resolved.Ensure(scene.x, scene.y, false, "scaled scene");
            SmoothEdges(resolved.framebuffer, scene.x, scene.y);
            return resolved.color;
    }
    return sceneColor;
}

namespace {
// FNV-1a, a 64-bit word at a time: what the interface draws, so that an unchanged one is kept.
class Fingerprint {
public:
    void Add(const void* data, size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, at, 8);
            Mix(word);
        }
        uint64_t tail = bytes;
        if (bytes > 0) std::memcpy(&tail, at, bytes);
        Mix(tail);
    }
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash_; }

private:
    void Mix(uint64_t word) { hash_ = (hash_ ^ word) * 1099511628211ull; }
    uint64_t hash_ = 14695981039346656037ull;
};
}  // namespace

uint64_t Renderer::Gl::PassesFingerprint(const std::vector<CameraPass>& passes, int width, int height,
                                         std::vector<BatchPlace>& places) {
    places.clear();
    Fingerprint print;
    print.Add(width);
    print.Add(height);
    print.Add(lighting.skyColor);
    print.Add(lighting.groundColor);
    print.Add(lighting.toLight);
    print.Add(lighting.lightColor);
    print.Add(lighting.toRim);
    print.Add(lighting.rimColor);
    print.Add(lighting.shadowsDrawn);
    print.Add(lighting.shadowMatrix);
    print.Add(shadowMapDraws);
    for (const CameraPass& pass : passes) {
        print.Add(pass.viewProjection);
        print.Add(pass.eye);
        print.Add(pass.forward);
        print.Add(pass.camera->Orthographic());
        for (const auto* meshes : {&pass.solid, &pass.seeThrough}) {
            print.Add(meshes->size());
            for (const auto& [depth, renderer] : *meshes) {
                const Material* material = renderer->GetMaterial();
                print.Add(renderer->GetMesh()->Id());
                print.Add(renderer->GetMesh()->Version());
                print.Add(renderer->transform().LocalToWorldMatrix());
                print.Add(renderer->Color());
                print.Add(material != nullptr ? material->Gloss() : 0.0f);
                print.Add(renderer->ReceivesShadows());
            }
        }
        for (const auto* list : {&pass.batches, &pass.effects}) {
            print.Add(list->size());
            for (const UiBatch& batch : *list) {
                const Sprite* texture = batch.texture;
                Fingerprint contents;
                contents.Add(texture != nullptr ? texture->Id() : 0);
                contents.Add(texture != nullptr ? texture->Version() : 0u);
                contents.Add(texture != nullptr ? texture->Width() : 0);
                contents.Add(texture != nullptr ? texture->Height() : 0);
                contents.Add(batch.alphaOnly);
                contents.Add(batch.vertices.data(), batch.vertices.size() * sizeof(UiVertex));
                glm::vec2 low(std::numeric_limits<float>::max());
                glm::vec2 high(std::numeric_limits<float>::lowest());
                for (const UiVertex& vertex : batch.vertices) {
                    const glm::vec4 clip = pass.viewProjection * glm::vec4(vertex.position, 1.0f);
                    if (clip.w <= 1e-6f) {  // at or behind the eye: it may cover anything
                        low = glm::vec2(0.0f);
                        high = glm::vec2(width, height);
                        break;
                    }
                    const glm::vec2 pixel =
                        (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(width, height);
                    low = glm::min(low, pixel);
                    high = glm::max(high, pixel);
                }
                places.push_back({contents.Value(), glm::vec4(low, high)});
            }
        }
    }
    return print.Value();
}

uint64_t Renderer::Gl::SceneLook(Antialiasing mode) const {
    Fingerprint print;
    print.Add(mode);
    print.Add(lighting.clearColor);
    if (lighting.shadowLight != nullptr) {
        const ShadowSettings& settings = lighting.shadowLight->Shadows();
        print.Add(settings.normalOffset);
        print.Add(settings.softness);
        print.Add(settings.strength);
    }
    return print.Value();
}

Renderer::Gl::Part Renderer::Gl::PartToDraw(const std::vector<CameraPass>& passes, uint64_t extra, int width,
                                            int height, int margin, KeptPicture& kept) {
    Fingerprint print;
    print.Add(PassesFingerprint(passes, width, height, kept.frame));
    print.Add(extra);
    Part part;
    part.whole = !kept.current || print.Value() != kept.fingerprint ||
                 kept.size != glm::ivec2(width, height) || kept.frame.size() != kept.batches.size();
    part.to = {width, height};
    if (!part.whole) {
        // Where the changed batches were and are now.
        glm::vec4 dirty(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
        for (size_t i = 0; i < kept.frame.size(); ++i) {
            if (kept.frame[i].fingerprint == kept.batches[i].fingerprint) continue;
            for (const glm::vec4& rect : {kept.frame[i].rect, kept.batches[i].rect}) {
                dirty = glm::vec4(glm::min(glm::vec2(dirty), glm::vec2(rect)),
                                  glm::max(glm::vec2(dirty.z, dirty.w), glm::vec2(rect.z, rect.w)));
            }
        }
        // Whole pixels and the margin, within the picture; kept within it before the float becomes an
        // int, since nothing changed leaves the part empty (and its corners at the float's limits).
        const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
        const auto widen = static_cast<float>(margin);
        part.from = glm::ivec2(glm::clamp(glm::floor(glm::vec2(dirty)) - widen, glm::vec2(0.0f), size));
        part.to =
            glm::ivec2(glm::clamp(glm::ceil(glm::vec2(dirty.z, dirty.w)) + widen, glm::vec2(0.0f), size));
    }
    kept.current = true;
    kept.size = {width, height};
    kept.fingerprint = print.Value();
    std::swap(kept.batches, kept.frame);
    return part;
}

void Renderer::Gl::DrawReduced(const std::vector<Camera*>& cameras, size_t first, Antialiasing mode,
                               glm::ivec2 scene, GLuint destination, int width, int height,
                               RenderStats& stats) {
    const GLuint picture = ReducedPicture(mode, scene);
    if (first >= cameras.size()) {
        overlay.Free();
        keptInterface.current = false;
        Upscale(upscaleProgram, picture, destination, width, height);
        return;
    }
    overlay.Ensure(width, height, true, "interface");
    DrawInterface(cameras, first, overlay.framebuffer, width, height, stats);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, overlay.color);
    glActiveTexture(GL_TEXTURE0);
    Upscale(composeProgram, picture, destination, width, height);
}

void Renderer::Gl::DrawInterface(const std::vector<Camera*>& cameras, size_t first, GLuint framebuffer,
                                 int width, int height, RenderStats& stats) {
    overlayPasses.resize(cameras.size() - first);
    for (size_t i = first; i < cameras.size(); ++i)
        CollectCamera(*cameras[i], overlayPasses[i - first], stats);
    // A pixel more on each side for the filtering of the edges.
    const Part part = PartToDraw(overlayPasses, 0, width, height, 1, keptInterface);
    if (!part.Empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        if (!part.whole) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(part.from.x, part.from.y, part.to.x - part.from.x, part.to.y - part.from.y);
        }
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        depthWritten = false;
        for (const CameraPass& pass : overlayPasses) SubmitCamera(pass, stats);
        glDisable(GL_SCISSOR_TEST);
        stats.interfacePixels = part.Pixels();
    }
    stats.interfaceKept = stats.interfacePixels < width * height;
    // No renderer pointer outlives the frame; the lists keep their room for the next one.
    for (CameraPass& pass : overlayPasses) pass.Clear();
}

void Renderer::Gl::ResizeShadowMap(int size) {
    if (shadowTexture != 0 && shadowSize == size) return;
    if (shadowTexture == 0) glGenTextures(1, &shadowTexture);
    if (shadowFramebuffer == 0) glGenFramebuffers(1, &shadowFramebuffer);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // 16 bits: the light's view spans some twenty world units, so a step is a few ten-thousandths of
    // one, far below the bias; half the memory and traffic of 24 bits.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Linear filtering of a compared texture blends four comparisons: the first step of softness.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    mapCurrent = false;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the shadow map's framebuffer is not complete");
    shadowSize = size;
}

void Renderer::Gl::Evict() {
    if (frame % EVICT_EVERY_FRAMES != 0) return;
    std::erase_if(meshes, [&](const auto& entry) {
        const GpuMesh& gpu = entry.second;
        if (frame - gpu.lastUsed < EVICT_AFTER_FRAMES) return false;
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        return true;
    });
    // A texture goes with its sprite. One undrawn for a while goes too if its sprite still has the
    // pixels to upload it again; a painted sprite's stays, or every level would paint its pictures anew.
    std::erase_if(textures, [&](const auto& entry) {
        const GpuTexture& gpu = entry.second;
        const bool gone = gpu.sprite.expired();
        if (!gone && (gpu.onlyCopy || frame - gpu.lastUsed < EVICT_AFTER_FRAMES)) return false;
        glDeleteTextures(1, &gpu.texture);
        return true;
    });
}

bool Renderer::Gl::DrawGeometry(const MeshRenderer& renderer, GLint modelUniform, GLint normalUniform,
                                int& triangles) {
    return DrawGeometry(renderer, renderer.transform().LocalToWorldMatrix(), modelUniform, normalUniform,
                        triangles);
}

bool Renderer::Gl::DrawGeometry(const MeshRenderer& renderer, const glm::mat4& model, GLint modelUniform,
                                GLint normalUniform, int& triangles) {
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    // A zero scale (an object grown from nothing) has nothing to show and no normal matrix.
    if (std::abs(determinant) < 1e-12f) return false;
    const GpuMesh& gpu = Upload(*renderer.GetMesh());
    if (gpu.indexCount == 0) return false;
    glUniformMatrix4fv(modelUniform, 1, GL_FALSE, glm::value_ptr(model));
    if (normalUniform >= 0) {
        const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
        glUniformMatrix3fv(normalUniform, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    // A mirroring scale turns the triangles' winding around.
    if (determinant < 0.0f) glFrontFace(GL_CW);
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    if (determinant < 0.0f) glFrontFace(GL_CCW);
    triangles += gpu.indexCount / 3;
    return true;
}

void Renderer::Gl::UseMeshProgram(int variant) {
    MeshProgram& chosen = meshPrograms[variant];
    if (variant != meshVariant) {
        glUseProgram(chosen.program);
        meshVariant = variant;
    }
    if (chosen.preparedPass == meshPass.number) return;
    chosen.preparedPass = meshPass.number;
    const MeshUniforms& mesh = chosen.uniforms;
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(meshPass.viewProjection));
    glUniform3fv(mesh.toLight, 2, glm::value_ptr(lighting.toLight[0]));
    glUniform3fv(mesh.lightColor, 2, glm::value_ptr(lighting.lightColor[0]));
    glUniform3fv(mesh.toRim, 1, glm::value_ptr(lighting.toRim));
    glUniform3fv(mesh.rimColor, 1, glm::value_ptr(lighting.rimColor));
    glUniform3fv(mesh.skyColor, 1, glm::value_ptr(lighting.skyColor));
    glUniform3fv(mesh.groundColor, 1, glm::value_ptr(lighting.groundColor));
    glUniform3fv(mesh.eye, 1, glm::value_ptr(meshPass.eye));
    glUniform3fv(mesh.viewForward, 1, glm::value_ptr(meshPass.forward));
    glUniform1i(mesh.orthographic, meshPass.orthographic ? 1 : 0);
    if ((variant & SHADOWED_VARIANT) != 0) {
        const ShadowSettings& settings = lighting.shadowLight->Shadows();
        const float texel = 1.0f / static_cast<float>(shadowSize);
        const glm::vec3 span = glm::abs(settings.boundsSize);
        glUniformMatrix4fv(mesh.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lighting.shadowMatrix));
        glUniform1f(mesh.shadowSpread, std::max(settings.softness, 0.0f) * texel);
        glUniform1f(mesh.shadowStrength, std::clamp(settings.strength, 0.0f, 1.0f));
        // Texels to world units: the map's texel is about the box's widest side over its size.
        glUniform1f(mesh.shadowNormalOffset,
                    settings.normalOffset * std::max({span.x, span.y, span.z}) * texel);
    }
}

void Renderer::Gl::DrawMesh(const MeshRenderer& renderer, RenderStats& stats) {
    const glm::vec4 color = renderer.Color();
    const Material* material = renderer.GetMaterial();
    const float gloss = material != nullptr ? std::clamp(material->Gloss(), 0.0f, 1.0f) : 0.0f;
    const bool shadowed = meshPass.shadowed && renderer.ReceivesShadows();
    UseMeshProgram((shadowed ? SHADOWED_VARIANT : 0) | (gloss > 0.0f ? GLOSSY_VARIANT : 0));
    const MeshUniforms& mesh = meshPrograms[meshVariant].uniforms;
    glUniform4fv(mesh.color, 1, glm::value_ptr(color));
    glUniform1f(mesh.gloss, gloss);
    if (DrawGeometry(renderer, mesh.model, mesh.normalMatrix, stats.triangles)) ++stats.meshes;
}

void Renderer::Gl::GatherLighting() {
    const Scene& scene = SceneManager::ActiveScene();
    lighting = Lighting{};
    for (const RenderSettings* settings : Registered<RenderSettings>::All()) {
        if (!Live(*settings, scene)) continue;
        lighting.clearColor = settings->clearColor;
        lighting.skyColor = settings->skyColor;
        lighting.groundColor = settings->groundColor;
        break;
    }
    // The first plain light that casts shadows leads, so that the shader hides only its light.
    std::vector<const Light*> plain;
    const Light* rim = nullptr;
    bool any = false;
    for (const Light* light : Registered<Light>::All()) {
        if (!Live(*light, scene)) continue;
        any = true;
        if (light->Rim()) {
            if (rim == nullptr) rim = light;
        } else {
            plain.push_back(light);
        }
    }
    std::stable_partition(plain.begin(), plain.end(),
                          [](const Light* light) { return light->Shadows().enabled; });
    if (!any) {
        lighting.toLight[0] = -glm::normalize(Light::DEFAULT_DIRECTION);
        lighting.lightColor[0] = Light::DEFAULT_COLOR;
        return;
    }
    for (size_t i = 0; i < std::min<size_t>(plain.size(), 2); ++i) {
        lighting.toLight[i] = -plain[i]->Direction();
        lighting.lightColor[i] = plain[i]->Radiance();
    }
    if (rim != nullptr) {
        lighting.toRim = -rim->Direction();
        lighting.rimColor = rim->Radiance();
    }
    if (!plain.empty() && plain.front()->Shadows().enabled) lighting.shadowLight = plain.front();
}

void Renderer::Gl::DrawShadowMap(RenderStats& stats) {
    const Light* light = lighting.shadowLight;
    if (light == nullptr) return;
    // Casters: what the main camera shows, or else the first perspective camera; never the UI.
    const Camera* eye = Camera::Main();
    if (eye == nullptr || eye->Orthographic()) {
        eye = nullptr;
        for (const Camera* camera : Camera::AllCameras()) {
            if (!camera->Orthographic()) {
                eye = camera;
                break;
            }
        }
    }
    if (eye == nullptr) return;
    const ShadowSettings& settings = light->Shadows();
    const int size = std::clamp(settings.mapSize, 16, 4096);
    ResizeShadowMap(size);
    const glm::mat4 viewProjection = light->ShadowViewProjection();
    // Clip space to texture coordinates and a depth of 0..1.
    const glm::mat4 toTexture = glm::mat4(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f,
                                          0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    lighting.shadowMatrix = toTexture * viewProjection;
    lighting.shadowsDrawn = true;

    const Scene& scene = SceneManager::ActiveScene();
    shadowCasters.clear();
    for (const MeshRenderer* renderer : Registered<MeshRenderer>::All()) {
        if (!renderer->CastsShadows() || !Live(*renderer, scene) || renderer->GetMesh() == nullptr) continue;
        const int layer = renderer->gameObject().Layer();
        if (layer == Layers::UI || !eye->DrawsLayer(layer) || renderer->Color().a < 1.0f) continue;
        const Mesh& shape = *renderer->GetMesh();
        shadowCasters.push_back(
            {renderer, shape.Id(), shape.Version(), renderer->transform().LocalToWorldMatrix()});
    }
    const glm::vec2 bias(settings.slopeBias, settings.constantBias);
    if (mapCurrent && viewProjection == mapViewProjection && bias == mapBias && shadowCasters == mapCasters) {
        shadowCasters.clear();  // no renderer pointer outlives the frame
        return;
    }
    std::swap(shadowCasters, mapCasters);
    ++shadowMapDraws;
    mapViewProjection = viewProjection;
    mapBias = bias;
    mapCurrent = true;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(shadow.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    // Slope-scaled: a surface grazed by the light moves back the most, so it never shadows itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(settings.slopeBias, settings.constantBias);
    int triangles = 0;
    for (ShadowCaster& caster : mapCasters) {
        if (DrawGeometry(*caster.renderer, caster.model, shadow.model, -1, triangles)) ++stats.shadowCasters;
        caster.renderer = nullptr;  // kept only for comparing; the renderer may be gone by next frame
    }
    stats.triangles += triangles;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Gl::ClearDepthIfWritten() {
    if (!depthWritten) return;
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    depthWritten = false;
}

void Renderer::Gl::DrawBatches(const std::vector<UiBatch>& batches, RenderStats& stats) {
    size_t total = 0;
    for (const UiBatch& batch : batches) total += batch.vertices.size();
    if (total == 0) return;

    glBindVertexArray(streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    const size_t bytes = total * sizeof(UiVertex);
    if (bytes > streamCapacity) streamCapacity = std::max(bytes, 2 * streamCapacity);
    // A fresh store each pass, so the driver never waits for the previous pass to finish reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity), nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    for (const UiBatch& batch : batches) {
        const size_t size = batch.vertices.size() * sizeof(UiVertex);
        if (size == 0) continue;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
                        batch.vertices.data());
        offset += size;
    }

    // Upload every texture first: uploading binds textures, which would disturb the draw loop.
    std::vector<GLuint> names;
    names.reserve(batches.size());
    for (const UiBatch& batch : batches) names.push_back(Texture(batch.texture, batch.alphaOnly));

    glActiveTexture(GL_TEXTURE0);
    GLint first = 0;
    GLuint bound = 0;
    int alphaOnly = -1;
    for (size_t i = 0; i < batches.size(); ++i) {
        const auto count = static_cast<GLsizei>(batches[i].vertices.size());
        if (count == 0) continue;
        if (names[i] != bound || i == 0) {
            glBindTexture(GL_TEXTURE_2D, names[i]);
            bound = names[i];
        }
        const int wantAlphaOnly = batches[i].alphaOnly && batches[i].texture != nullptr ? 1 : 0;
        if (wantAlphaOnly != alphaOnly) {
            glUniform1i(sprite.alphaOnly, wantAlphaOnly);
            alphaOnly = wantAlphaOnly;
        }
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
        ++stats.batches;
        stats.triangles += count / 3;
    }
}

void Renderer::Gl::CollectCamera(const Camera& camera, CameraPass& pass, RenderStats& stats) {
    ++stats.cameras;
    // The lists keep their room from the last frame.
    pass.solid.clear();
    pass.seeThrough.clear();
    pass.batches.clear();
    pass.effects.clear();
    pass.camera = &camera;
    pass.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Transform& eyeTransform = camera.transform();
    const glm::quat rotation = glm::normalize(eyeTransform.Rotation());
    pass.eye = eyeTransform.Position();
    pass.forward = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const Scene& scene = SceneManager::ActiveScene();
    auto drawn = [&](const Component& component) {
        return Live(component, scene) && camera.DrawsLayer(component.gameObject().Layer());
    };

    // 1. Meshes: solid first, then the see-through ones from far to near.
    for (const MeshRenderer* renderer : Registered<MeshRenderer>::All()) {
        if (!drawn(*renderer) || renderer->GetMesh() == nullptr) continue;
        const float depth = glm::dot(renderer->transform().Position() - pass.eye, pass.forward);
        (renderer->Color().a < 1.0f ? pass.seeThrough : pass.solid).emplace_back(depth, renderer);
    }
    // Near to far, so that the depth test turns away most hidden pixels before they are shaded.
    std::stable_sort(pass.solid.begin(), pass.solid.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(pass.seeThrough.begin(), pass.seeThrough.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    // 2. 2D elements in tree order: parents before children, siblings in order, later on top; within
    // an object, in the order its components were added (the registry's order).
    auto byObject = [](const auto& a, const auto& b) {
        return std::less<const GameObject*>()(a.first, b.first);
    };
    if (!uiByObject.empty()) {
        auto collect = [&](auto&& self, const GameObject& object) -> void {
            if (!object.ActiveSelf()) return;
            if (camera.DrawsLayer(object.Layer())) {
                const auto [first, last] = std::equal_range(uiByObject.begin(), uiByObject.end(),
                                                            std::make_pair(&object, nullptr), byObject);
                for (auto it = first; it != last; ++it) it->second->BuildMesh(pass.batches);
            }
            for (const Transform* child : object.transform().Children()) self(self, child->gameObject());
        };
        for (const GameObject* root : scene.RootObjects()) collect(collect, *root);
    }

    // 3. Trails and particles, over the 2D elements but behind any mesh that stands in front.
    for (const TrailRenderer* trail : Registered<TrailRenderer>::All()) {
        if (!drawn(*trail)) continue;
        std::vector<UiVertex> ribbon;
        trail->BuildRibbon(pass.eye, pass.forward, camera.Orthographic(), ribbon);
        AddBatch(pass.effects, nullptr, false, std::move(ribbon));
    }
    for (const ParticleEffect* effect : Registered<ParticleEffect>::All()) {
        if (!drawn(*effect)) continue;
        std::vector<UiVertex> quads;
        effect->BuildQuads(right, up, quads);
        AddBatch(pass.effects, effect->GetSprite(), false, std::move(quads));
    }
}

void Renderer::Gl::SubmitCamera(const CameraPass& pass, RenderStats& stats) {
    const Camera& camera = *pass.camera;
    if (!pass.solid.empty() || !pass.seeThrough.empty()) {
        ClearDepthIfWritten();
        meshPass.number += 1;
        meshPass.viewProjection = pass.viewProjection;
        meshPass.eye = pass.eye;
        meshPass.forward = pass.forward;
        meshPass.orthographic = camera.Orthographic();
        meshPass.shadowed = lighting.shadowsDrawn && !camera.Orthographic();
        meshVariant = -1;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
        for (const auto& [depth, renderer] : pass.solid) DrawMesh(*renderer, stats);
        depthWritten = depthWritten || !pass.solid.empty();
        if (!pass.seeThrough.empty()) {
            UseBlending();
            glDepthMask(GL_FALSE);
            for (const auto& [depth, renderer] : pass.seeThrough) DrawMesh(*renderer, stats);
        }
    }

    glUseProgram(spriteProgram);
    glUniformMatrix4fv(sprite.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform1i(sprite.texture, 0);
    glUniform1i(sprite.alphaOnly, 0);
    glDisable(GL_CULL_FACE);
    UseBlending();
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    DrawBatches(pass.batches, stats);

    if (!pass.effects.empty()) {
        // Depth-tested against this camera's meshes only: another camera's depth means nothing here.
        if (pass.solid.empty()) ClearDepthIfWritten();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        DrawBatches(pass.effects, stats);
    }
}

void Renderer::Gl::DrawCamera(const Camera& camera, RenderStats& stats) {
    CameraPass pass;
    CollectCamera(camera, pass, stats);
    SubmitCamera(pass, stats);
}

namespace {
// How far from the pixel it writes the edge pass reads (its widest tap, filtered).
constexpr int EDGE_PASS_REACH = 6;
}  // namespace

Renderer::Renderer() : gl_(std::make_unique<Gl>()) {
#if defined(__EMSCRIPTEN__)
    // A WebGL 2 context is ES 3.0 by definition; the page refuses to start without one.
    const int version = 30;
    const bool desktop = false;
#else
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
#endif
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        throw std::runtime_error("OpenGL " + std::string(desktop ? "3.3" : "ES 3.0") +
                                 " or newer is needed, got " + std::to_string(version / 10) + "." +
                                 std::to_string(version % 10));
    }
    StateGuard guard;
    gl_->Build();
    // A software rasterizer shades and stores every sample, so 4 samples cost it more than the edge
    // pass does (see the README's figures); a GPU multisamples almost for free.
    const bool software = SoftwareRasterizer();
    antialiasing_ = software ? Antialiasing::PostProcess : Antialiasing::Multisample;
}

void Renderer::Gl::Build() {
    try {
        for (int variant = 0; variant < MESH_VARIANTS; ++variant) {
            const std::string defines =
                std::string("#define SHADOWED ") + ((variant & SHADOWED_VARIANT) != 0 ? "1" : "0") +
                "\n#define GLOSSY " + ((variant & GLOSSY_VARIANT) != 0 ? "1" : "0") + "\n";
            meshPrograms[variant].program =
                LinkProgram(MESH_VERTEX_SHADER, MESH_FRAGMENT_SHADER, "mesh", defines.c_str());
        }
        spriteProgram = LinkProgram(SPRITE_VERTEX_SHADER, SPRITE_FRAGMENT_SHADER, "sprite");
        shadowProgram = LinkProgram(SHADOW_VERTEX_SHADER, SHADOW_FRAGMENT_SHADER, "shadow");
        postProgram = LinkProgram(POST_VERTEX_SHADER, POST_FRAGMENT_SHADER, "edge smoothing");
        upscaleProgram = LinkProgram(POST_VERTEX_SHADER, UPSCALE_FRAGMENT_SHADER, "upscaling");
        composeProgram = LinkProgram(POST_VERTEX_SHADER, COMPOSE_FRAGMENT_SHADER, "composing");
    } catch (...) {
        for (GLuint program : {spriteProgram, shadowProgram, postProgram, upscaleProgram, composeProgram}) {
            if (program != 0) glDeleteProgram(program);
        }
        for (const MeshProgram& variant : meshPrograms) {
            if (variant.program != 0) glDeleteProgram(variant.program);
        }
        throw;
    }
    postTexel = glGetUniformLocation(postProgram, "uTexel");
    glUseProgram(postProgram);
    glUniform1i(glGetUniformLocation(postProgram, "uScene"), 0);
    glUseProgram(upscaleProgram);
    glUniform1i(glGetUniformLocation(upscaleProgram, "uScene"), 0);
    glUseProgram(composeProgram);
    glUniform1i(glGetUniformLocation(composeProgram, "uScene"), 0);
    glUniform1i(glGetUniformLocation(composeProgram, "uOverlay"), 1);
    glGenVertexArrays(1, &emptyArray);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    for (MeshProgram& variant : meshPrograms) {
        auto meshUniform = [&](const char* name) { return glGetUniformLocation(variant.program, name); };
        variant.uniforms = {meshUniform("uModel"),
                            meshUniform("uViewProjection"),
                            meshUniform("uNormalMatrix"),
                            meshUniform("uColor"),
                            meshUniform("uGloss"),
                            meshUniform("uToLight"),
                            meshUniform("uLightColor"),
                            meshUniform("uToRim"),
                            meshUniform("uRimColor"),
                            meshUniform("uSkyColor"),
                            meshUniform("uGroundColor"),
                            meshUniform("uEye"),
                            meshUniform("uViewForward"),
                            meshUniform("uOrthographic"),
                            meshUniform("uShadowMap"),
                            meshUniform("uShadowMatrix"),
                            meshUniform("uShadowSpread"),
                            meshUniform("uShadowStrength"),
                            meshUniform("uShadowNormalOffset")};
        glUseProgram(variant.program);
        glUniform1i(variant.uniforms.shadowMap, 1);
    }
    shadow = {glGetUniformLocation(shadowProgram, "uModel"),
              glGetUniformLocation(shadowProgram, "uViewProjection")};
    // The map's texture is there from the start, so the mesh shader always samples the same kind of
    // texture (a software driver builds a program for every combination it meets).
    ResizeShadowMap(1);
    sprite = {glGetUniformLocation(spriteProgram, "uViewProjection"),
              glGetUniformLocation(spriteProgram, "uTexture"),
              glGetUniformLocation(spriteProgram, "uAlphaOnly")};

    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    UploadTexture(2, 2, false, std::vector<uint8_t>(2 * 2 * 4, 255));

    glGenVertexArrays(1, &streamArray);
    glGenBuffers(1, &streamBuffer);
    glBindVertexArray(streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
}

void Renderer::Gl::Release() {
    for (auto& [id, gpu] : meshes) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    meshes.clear();
    for (auto& [sprite, gpu] : textures) glDeleteTextures(1, &gpu.texture);
    textures.clear();
    FreeOutput();
    FreeScene();
    resolved.Free();
    overlay.Free();
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteProgram(postProgram);
    glDeleteProgram(upscaleProgram);
    glDeleteProgram(composeProgram);
    glDeleteVertexArrays(1, &streamArray);
    glDeleteBuffers(1, &streamBuffer);
    glDeleteTextures(1, &white);
    if (shadowTexture != 0) glDeleteTextures(1, &shadowTexture);
    if (shadowFramebuffer != 0) glDeleteFramebuffers(1, &shadowFramebuffer);
    for (const MeshProgram& variant : meshPrograms) glDeleteProgram(variant.program);
    glDeleteProgram(spriteProgram);
    glDeleteProgram(shadowProgram);
}

Renderer::~Renderer() {
    SetInterfaceLayer(nullptr);
    StateGuard guard;
    gl_->Release();
}

void Renderer::SetInterfaceLayer(InterfaceLayer* layer) {
    if (layerGl_) {
        layer_->UseLayer();
        layerGl_->Release();
        layerGl_.reset();
        layer_->UseTarget();
    }
    layer_ = layer;
    gl_->keptScene.current = false;  // a new target holds nothing yet
    if (layer_ == nullptr) return;
    layer_->UseLayer();
    try {
        auto built = std::make_unique<Gl>();
        built->Build();
        layerGl_ = std::move(built);
    } catch (...) {
        layer_->UseTarget();
        layer_ = nullptr;
        throw;
    }
    layer_->UseTarget();
}

bool Renderer::SoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr) return false;
    const std::string text = name;
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("SwiftShader") != std::string::npos;
}

void Renderer::SetOffscreen(bool offscreen) {
    offscreen_ = offscreen;
    if (!offscreen_) {
        StateGuard guard;
        gl_->FreeOutput();
    }
}

void Renderer::Draw() {
    StateGuard guard(!drawsAlone_);
    ++gl_->frame;
    stats_ = {};
    const int width = Screen::Width();
    const int height = Screen::Height();
    scale_.SetDrawableSize(width, height);
    const glm::ivec2 scene = scale_.SceneSize();
    // With an interface layer the target holds only the 3D picture, at its own size.
    const bool layered = layer_ != nullptr && !offscreen_;
    const bool reduced = !layered && scene != glm::ivec2(width, height);
    stats_.scene = scene;
    stats_.target = {width, height};
    GLuint destination = 0;
    if (offscreen_) {
        gl_->EnsureOutput(width, height);
        destination = gl_->outputFramebuffer;
    }
    if (layered) {
        layer_->SizeTarget(scene);
        destination = layer_->TargetFramebuffer();
    }
    const glm::ivec2 target = layered ? scene : glm::ivec2(width, height);
    Antialiasing mode = antialiasing_;
    if (!offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        // In a browser this query is the frame's one wait: it returns once the GPU process has done
        // everything asked of it before, the last frame included. So one frame at most is ever
        // queued (the picture never lags the input), and the time between frames is their whole cost.
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples > 1) mode = Antialiasing::Off;
    }
    // A driver that cannot multisample (softpipe) smooths the edges with the pass instead.
    if (mode == Antialiasing::Multisample && gl_->maxSamples < 2) mode = Antialiasing::PostProcess;
    GLuint cameraTarget = destination;
    if (mode != Antialiasing::Off || reduced) {
        // A reduced picture without smoothing is a plain texture, stretched like the smoothed one.
        gl_->EnsureScene(scene.x, scene.y, mode == Antialiasing::Off ? Antialiasing::PostProcess : mode);
        cameraTarget = gl_->sceneFramebuffer;
    }
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->GatherLighting();
    gl_->DrawShadowMap(stats_);

    const Scene& activeScene = SceneManager::ActiveScene();
    std::vector<std::pair<const GameObject*, const UiDrawable*>>& ui = gl_->uiByObject;
    ui.clear();
    for (const UiDrawable* drawable : Registered<UiDrawable>::All()) {
        const Component* owner = drawable->Owner();
        if (owner == nullptr || owner->IsRemoving() || !owner->Enabled() ||
            &owner->gameObject().scene() != &activeScene)
            continue;
        ui.emplace_back(&owner->gameObject(), drawable);
    }
    std::stable_sort(ui.begin(), ui.end(), [](const auto& a, const auto& b) {
        return std::less<const GameObject*>()(a.first, b.first);
    });

    // The cameras before the first orthographic one draw the 3D picture; the edge pass, or the
    // stretch of a reduced picture, runs before that camera: the UI's text and pictures come with
    // smooth edges of their own, which the pass would only soften, and they keep the target's full
    // resolution.
    const std::vector<Camera*> cameras = Camera::AllCameras();
    size_t firstInterface = 0;
    while (firstInterface < cameras.size() && !cameras[firstInterface]->Orthographic()) ++firstInterface;
    std::vector<Gl::CameraPass>& scenePasses = gl_->scenePasses;
    scenePasses.resize(firstInterface);
    for (size_t i = 0; i < firstInterface; ++i) gl_->CollectCamera(*cameras[i], scenePasses[i], stats_);
    // With a layer the target holds the 3D picture alone, shown until drawn again: a frame draws
    // again only the part that changed (the guide's hand over the products, their glow), and nothing
    // while nothing did (the table while the player reads the orders). The edge pass reads a few
    // pixels around each it writes, so the part is widened by as many.
    Gl::Part part;
    part.to = scene;
    if (layered) {
        part = gl_->PartToDraw(scenePasses, gl_->SceneLook(mode), scene.x, scene.y, EDGE_PASS_REACH,
                               gl_->keptScene);
    } else {
        gl_->keptScene.current = false;  // the target is drawn over
    }
    stats_.sceneKept = part.Empty();
    stats_.scenePixels = part.Pixels();
    if (!part.whole && !part.Empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(part.from.x, part.from.y, part.to.x - part.from.x, part.to.y - part.from.y);
    }
    if (!stats_.sceneKept) {
        glBindFramebuffer(GL_FRAMEBUFFER, cameraTarget);
        glViewport(0, 0, scene.x, scene.y);
        glDepthMask(GL_TRUE);
        const glm::vec4 clear = gl_->lighting.clearColor;
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl_->depthWritten = false;
        for (const Gl::CameraPass& pass : scenePasses) gl_->SubmitCamera(pass, stats_);
    }
    // No renderer pointer outlives the frame; the lists keep their room for the next one.
    for (Gl::CameraPass& pass : scenePasses) pass.Clear();
    size_t next = firstInterface;
    if (reduced) {
        gl_->DrawReduced(cameras, next, mode, scene, destination, width, height, stats_);
    } else if (!stats_.sceneKept) {
        gl_->resolved.Free();
        gl_->overlay.Free();
        gl_->keptInterface.current = false;
        // The cameras that draw into the target: with a layer, the interface's go there instead.
        const size_t end = layered ? firstInterface : cameras.size();
        bool composed = mode != Antialiasing::PostProcess;
        if (!composed && next < end) {
            gl_->SmoothEdges(destination, target.x, target.y);
            composed = true;
            gl_->depthWritten = true;  // the destination's depth buffer has not been cleared yet
        }
        for (; next < end; ++next) gl_->DrawCamera(*cameras[next], stats_);
        if (!composed) {
            gl_->SmoothEdges(destination, target.x, target.y);
        } else if (mode == Antialiasing::Multisample) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->sceneFramebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
            glBlitFramebuffer(0, 0, target.x, target.y, 0, 0, target.x, target.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    if (layered) DrawLayer(cameras, firstInterface, width, height);
    gl_->lastWidth = width;
    gl_->lastHeight = height;
    gl_->lastOffscreen = offscreen_;
    // A kept picture is still in use: what it shows is evicted only once undrawn in drawn frames.
    if (!stats_.sceneKept) gl_->Evict();
}

void Renderer::DrawLayer(const std::vector<Camera*>& cameras, size_t first, int width, int height) {
    // The layer's context is the renderer's alone: nothing of its state needs keeping.
    layer_->UseLayer();
    Gl& layer = *layerGl_;
    ++layer.frame;
    layer.uiByObject = gl_->uiByObject;
    layer.GatherLighting();
    if (first < cameras.size()) {
        layer.DrawInterface(cameras, first, layer_->LayerFramebuffer(), width, height, stats_);
    } else if (layer.keptInterface.current) {
        // Nothing to show over the 3D picture any more: the layer is cleared once.
        glBindFramebuffer(GL_FRAMEBUFFER, layer_->LayerFramebuffer());
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        layer.keptInterface.current = false;
    }
    layer.Evict();
    layer_->UseTarget();
}

void Renderer::OnSceneUnload() {
    // Textures are keyed by sprite ids, which are never reused: those of sprites freed with the scene
    // go at the next eviction pass, and the shared pictures stay uploaded across levels.
}

std::vector<uint8_t> Renderer::ReadPixels() const {
    const int width = gl_->lastWidth;
    const int height = gl_->lastHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (pixels.empty()) return pixels;
    StateGuard guard;
    if (gl_->lastOffscreen && gl_->outputFramebuffer != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->outputFramebuffer);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void Renderer::Finish() const {
    glFinish();
}
