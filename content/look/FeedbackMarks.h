#pragma once
// The small marks that answer the player on the table: a tick over the box for each product that
// comes to rest in it, a red cross over each product of a wrong box, and the chevrons that show the
// tape's swipe. Each is a flat sticker picture (a sprite renderer on the child "Picture"), drawn over
// the 3D scene like the tutorial hand, so that nothing on the table hides it. The builders follow
// Look.h; a mark's root faces its local +z (turn it to the camera to show it face-on).
#include <memory>

class GameObject;
class Scene;
class Sprite;

// A white tick on a green disc.
std::shared_ptr<Sprite> TickPicture();
// A white cross on a red disc.
std::shared_ptr<Sprite> WrongPicture();
// Three white chevrons pointing to +x, fading from the first to the last.
std::shared_ptr<Sprite> SwipeChevronsPicture();

// World sizes of the marks (the picture's width; the chevrons are twice as wide as high).
inline constexpr float TICK_MARK_SIZE = 0.45f;
inline constexpr float WRONG_MARK_SIZE = 0.4f;
inline constexpr float SWIPE_ARROW_WIDTH = 1.1f;

GameObject* BuildTickMark(Scene& scene);
GameObject* BuildWrongMark(Scene& scene);
GameObject* BuildSwipeArrow(Scene& scene);
