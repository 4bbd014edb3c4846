#pragma once
// The look of the game: shared materials, the 3D models of the products, the table, the gift box,
// the money and the tutorial hand, the flat pictures of the panel, and the looks of the particle
// effects. Everything here builds scene objects or hands out shared assets; no game logic.
//
// Assets (materials, sprites) are made on first use and kept for the whole run: every call with the
// same arguments returns the same object. Builders create fresh objects in the given scene; their
// roots are placed at the origin with no parent, on the layer "Default".
//
// World conventions: y up, the table in the x-z plane, cameras looking down -z (so screen-right is
// +x and world +z points toward the bottom of the screen). Sizes are world units.
#include <array>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "game/util/EnumController.h"
#include "platform/render/ParticleEffect.h"

class Animator;
class GameObject;
class Material;
class MeshRenderer;
class Scene;
class Sprite;
class TrailRenderer;
class Transform;

// ---------------------------------------------------------------------------------------------
// Materials

// The four product colours, saturated and far apart in hue so they read at a glance on a phone.
glm::vec4 ProductColor(LevelOrderColorType color);
std::shared_ptr<Material> ProductMaterial(LevelOrderColorType color);

// The fixed surfaces of the scene. Products keep their neutral parts (caps, metal, screens) in
// these, so that the only strong hue on a product is its colour.
enum class Surface {
    Cardboard,      // the gift box
    CardboardDark,  // the box's inside and cut edges
    Tape,           // packing tape
    TableWood,      // the table top
    TableEdge,      // the table's rim and legs
    Floor,          // the floor under the table
    MoneyGreen,     // banknotes
    MoneyBand,      // the paper band around a banknote stack
    HandSkin,       // the tutorial hand
    HandCuff,       // the tutorial hand's sleeve
    Outline,        // dark cartoon outlines
    LabelPaper,     // the shipping label
    Ink,            // print on the label
    Metal,          // silver parts of products
    Black,          // caps and rubber
    Plastic,        // dark grey plastic: ear cushions, keyboards
    White,          // paper, pages, label bands
    Gloss,          // see-through white sheen on glass and screens
};
std::shared_ptr<Material> SurfaceMaterial(Surface surface);

// ---------------------------------------------------------------------------------------------
// Products

struct ProductModel {
    GameObject* root = nullptr;
    // The renderer the game recolours: the first MeshRenderer in the tree (depth first, own object
    // first). It starts with the Blue product material.
    MeshRenderer* body = nullptr;
    // Size of a box collider centred on the root that holds the model, in the root's local units
    // (the model's bounds are centred on the root's origin).
    glm::vec3 colliderSize{0.0f};
};

// A product of the kind, about 0.35 to 0.6 world units across. The model is authored to lie on the
// table once the root is turned to Euler angles (90, 0, 0): seen from above it then shows its most
// recognisable face, with its top toward the far side of the table (the top of the screen).
ProductModel BuildProductModel(Scene& scene, ProductType kind);

// ---------------------------------------------------------------------------------------------
// Table

struct TableModel {
    GameObject* root = nullptr;
    // The top slab: a unit cube mesh scaled to `TABLE_TOP_SIZE`, so a default BoxCollider on it fits.
    Transform* top = nullptr;
};
// The top's upper surface is at y = 0 and spans x -3.5 … 3.5, z -5 … 3.
inline constexpr glm::vec3 TABLE_TOP_SIZE{7.0f, 0.25f, 8.0f};
inline constexpr glm::vec3 TABLE_TOP_CENTER{0.0f, -0.125f, -1.0f};

// The table top with planks, a rim and legs, standing on a wide floor.
TableModel BuildTableModel(Scene& scene);

// ---------------------------------------------------------------------------------------------
// Gift box

// The box's outer size (x wide, y high, z deep); bottom at the root's y = 0, centred in x and z.
inline constexpr glm::vec3 BOX_SIZE{1.3f, 0.6f, 1.0f};
inline constexpr float BOX_WALL_THICKNESS = 0.04f;
// How far each open flap reaches from its hinge: the side flaps (left, right), the long flaps (back,
// front). The front flap folds over and droops toward the camera, covering the table in front of the
// box about that far out.
inline constexpr float BOX_SIDE_FLAP_REACH = 0.42f;
inline constexpr float BOX_LONG_FLAP_REACH = 0.5f * BOX_SIZE.z;
// The tape head's local positions (the box root's space) run along x at this height and depth.
inline constexpr float BOX_TAPE_START_X = -0.635f;
inline constexpr float BOX_TAPE_END_X = 0.635f;
inline constexpr float BOX_TAPE_Y = 0.625f;
// The finished strip is 1 unit long in its parent's x; this local x scale of that parent spans the box.
inline constexpr float BOX_STRIP_SEALED_SCALE_X = 1.26f;
// Width of the tape strip across the box, in the box's units.
inline constexpr float BOX_TAPE_WIDTH = 0.2f;
// The close animation: state 0 "Open" holds the flaps open, the trigger "Close" plays "Close".
inline constexpr const char* BOX_OPEN_STATE = "Open";
inline constexpr const char* BOX_CLOSE_STATE = "Close";
inline constexpr const char* BOX_CLOSE_TRIGGER = "Close";
inline constexpr float BOX_CLOSE_SECONDS = 0.6f;

enum class BoxFlap { Left, Right, Back, Front };
enum class BoxWall { Bottom, Left, Right, Back, Front };

struct BoxModel {
    GameObject* root = nullptr;
    // The tape head (a small roll), child of the root, at (BOX_TAPE_START_X, BOX_TAPE_Y, 0), hidden.
    Transform* tape = nullptr;
    // On the tape head's child "Tape Trail", which lies so the ribbon runs flat on the box's top.
    TrailRenderer* tapeTrail = nullptr;
    // The trail object's first child: the finished strip, 1 unit long along its parent's x and
    // ending at its parent's origin (it reaches back the way the head came), hidden.
    Transform* tapeStrip = nullptr;
    // The shipping label on the front flap, hidden, at local scale (1, 1, 1).
    Transform* label = nullptr;
    // Hinge pivots, by BoxFlap; each turns about its hinge line at the top of its wall.
    std::array<Transform*, 4> flaps{};
    // The flaps' panels, children of the pivots, by BoxFlap; each a unit cube mesh scaled to its size,
    // so a default BoxCollider on it fits.
    std::array<Transform*, 4> flapPanels{};
    // By BoxWall; each a unit cube mesh scaled to its size, so a default BoxCollider on it fits.
    std::array<Transform*, 5> walls{};
};

// An open cardboard gift box with its flaps splayed open, the tape head and the label, at local
// scale `scale` on all axes. The tape's ribbon is drawn in world units, so it is sized for that scale:
// scale the box here rather than afterwards (under a parent of scale 1), or the ribbon and the
// finished strip that replaces it differ in width.
BoxModel BuildBoxModel(Scene& scene, float scale = 1.0f);

// Poses the flaps: 0 fully open, 1 closed flat over the top (the side flaps fold first, the long
// flaps last). The close clip plays this from 0 to 1.
void PoseBoxFlaps(const BoxModel& box, float closed);

// Adds the box's Animator to the box root: state 0 "Open" holds the flaps open; the trigger "Close"
// plays "Close", BOX_CLOSE_SECONDS long, which folds the flaps shut and at its end calls `onClosed`
// (the box's BoxClosed) once, then holds them shut.
Animator* AddBoxCloseAnimation(const BoxModel& box, std::function<void()> onClosed);

// ---------------------------------------------------------------------------------------------
// Money and the tutorial hand

struct MoneyModel {
    GameObject* root = nullptr;
    // Box collider size centred on the root, in the root's local units.
    glm::vec3 colliderSize{0.0f};
};
// A small stack of banknotes with a paper band, about 0.3 units long, lying flat.
MoneyModel BuildMoneyModel(Scene& scene);

// The tutorial's pointing hand: a flat cartoon hand with a dark outline (a sprite renderer on the
// child "Picture"), about 1 unit tall, the tip of its index finger at the root's origin and the hand
// below it (local -y), facing local +z. A picture rather than meshes, because 2D elements draw over
// the 3D meshes of their camera: the hand shows over the panel's buttons and, on the table, over the
// products it points at. Among 2D elements later ones in the tree draw on top, so create the hand
// after the canvas.
GameObject* BuildHandModel(Scene& scene);
// The hand's picture, and the rectangle it covers in the hand's local space (world units).
std::shared_ptr<Sprite> HandPicture();
inline constexpr glm::vec2 HAND_PICTURE_MIN{-0.14f, -1.04f};
inline constexpr glm::vec2 HAND_PICTURE_MAX{0.58f, 0.06f};

// ---------------------------------------------------------------------------------------------
// Pictures (made once a run; RGBA, straight alpha)

// A product's picture on a chooser button: a flat, outlined icon of the kind in the colour, on a
// transparent square. The panel shows it 190 canvas units wide: 95 pixels in the 540-wide window,
// 190 on a 1080-wide phone, where 160 texels are still close to one a pixel.
std::shared_ptr<Sprite> ChooserPicture(ProductType kind, LevelOrderColorType color);
inline constexpr int CHOOSER_PICTURE_PIXELS = 160;
// A group tab's picture: a rounded card with the kind's icon; the locked look is greyed out.
std::shared_ptr<Sprite> TabPicture(ProductType kind, bool locked);
// A padlock, for locked tabs.
std::shared_ptr<Sprite> LockIcon();
// A white arrow going round clockwise, for the restart button.
std::shared_ptr<Sprite> RestartIcon();
// White rounded rectangles (tint them through the image's colour) with a darker lower lip. The
// picture is made for a rectangle of `canvasSize` canvas units so that its corners stay round when
// stretched over it; sizes are rounded to whole canvas units for the cache.
std::shared_ptr<Sprite> PanelBackground(glm::vec2 canvasSize);
std::shared_ptr<Sprite> ButtonBackground(glm::vec2 canvasSize);
// A thick white circle, for the countdown ring (a radial fill draws part of it).
std::shared_ptr<Sprite> CountdownRing();
// A soft white dot fading to transparent, for particles and glows.
std::shared_ptr<Sprite> GlowDot();
// A four-pointed white sparkle, for the pick burst.
std::shared_ptr<Sprite> SparkSprite();
// A small white paper rectangle, for confetti.
std::shared_ptr<Sprite> ConfettiSprite();
// A gold coin with a "$", for the money counter.
std::shared_ptr<Sprite> MoneyIcon();

// ---------------------------------------------------------------------------------------------
// Particle effects (the ParticleEffect components use the sprites above)

// A short burst of warm sparks flying out from a pick's landing place; one-shot, world space.
ParticleSettings SparkBurstSettings();
// A soft looping glow rising around a product that waits on the table; local space.
ParticleSettings TableGlowSettings();
// One colour's share of the confetti burst of a won level; one-shot, world space. Every effect draws
// the same random sequence, so each share (`variant` 0, 1, ...) leans its own way and flies at its own
// speed; shares with equal settings would land exactly on top of each other.
ParticleSettings ConfettiSettings(const glm::vec4& color, int variant = 0);

GameObject* BuildSparkBurst(Scene& scene);
GameObject* BuildTableGlow(Scene& scene);
// Five children, one ParticleEffect each (the four product colours and pink), bursting together.
GameObject* BuildConfettiBurst(Scene& scene);
