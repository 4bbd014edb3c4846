#pragma once
// The models of the scene around the products: the table, the gift box, the money and the tutorial
// hand (see Look.h for the builders' conventions). The box's sizes and its tape's positions are the
// game's (game/table/BoxGeometry.h); the model is built to them.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "content/BoxStyleRows.h"
#include "game/table/BoxGeometry.h"

class Animator;
class GameObject;
class Material;
class MeshRenderer;
class Scene;
class TrailRenderer;
class Transform;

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
// Where the legs stand: the room's floor (RoomModel.h).
inline constexpr float TABLE_FLOOR_Y = -3.25f;

// The table top with planks, a rim and legs.
TableModel BuildTableModel(Scene& scene);

// ---------------------------------------------------------------------------------------------
// Gift box

// The close animation: state 0 "Open" holds the flaps open, BoxGeometry::CLOSE_TRIGGER plays "Close".
inline constexpr const char* BOX_OPEN_STATE = "Open";
inline constexpr const char* BOX_CLOSE_STATE = "Close";
inline constexpr float BOX_CLOSE_SECONDS = 0.6f;

enum class BoxFlap { Left, Right, Back, Front };
enum class BoxWall { Bottom, Left, Right, Back, Front };

struct BoxModel {
    GameObject* root = nullptr;
    // The tape head (a small roll), child of the root, at BoxGeometry::TAPE_START, hidden.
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
    // What a box style dresses (BoxLook): the card (walls, flaps, hinges), the print and the roll's
    // core, the tape on the roll, and the finished strip.
    std::vector<MeshRenderer*> cardParts;
    std::vector<MeshRenderer*> printParts;
    std::vector<MeshRenderer*> tapeRollParts;
    MeshRenderer* tapeStripRenderer = nullptr;
};

// An open cardboard gift box of BoxGeometry::SIZE with its flaps splayed open, the tape head and the
// label, at local scale `scale` on all axes. The tape's ribbon is drawn in world units, so it is sized
// for that scale: scale the box here rather than afterwards (under a parent of scale 1), or the ribbon
// and the finished strip that replaces it differ in width.
BoxModel BuildBoxModel(Scene& scene, float scale = 1.0f);

// A style's pattern printed on the outside of the box in `material`: on the front wall and on the
// outer side of each flap (moving with it), each piece a hidden child object; returns the pieces.
std::vector<GameObject*> BuildBoxPattern(Scene& scene, const BoxModel& box, BoxPattern pattern,
                                         Material* material);

// Poses the flaps: 0 fully open, 1 closed flat over the top (the side flaps fold first, the long
// flaps last). The close clip plays this from 0 to 1.
void PoseBoxFlaps(const BoxModel& box, float closed);

// Adds the box's Animator to the box root: state 0 "Open" holds the flaps open; the trigger
// BoxGeometry::CLOSE_TRIGGER plays "Close", BOX_CLOSE_SECONDS long, which folds the flaps shut and at
// its end calls `onClosed` (the box's BoxClosed) once, then holds them shut.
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
// child "Picture" showing HandPicture), about 1 unit tall, the tip of its index finger at the root's
// origin and the hand below it (local -y), facing local +z. A picture rather than meshes, because 2D
// elements draw over the 3D meshes of their camera: the hand shows over the panel's buttons and, on
// the table, over the products it points at. Among 2D elements later ones in the tree draw on top, so
// create the hand after the canvas.
GameObject* BuildHandModel(Scene& scene);
