#pragma once
// The confetti of a won level, as interface pictures: paper pieces (Image children of this object)
// that fall from above the screen, drifting from side to side, each spinning about the view axis and
// flipping over (its width swinging through zero, its back a shade darker) as it falls. Being
// pictures of the canvas, they are drawn in the canvas's tree order: put this object before a panel's
// text and the text stays on top (CanvasManager does that with the pool's effect).
//
// Positions are canvas units in this object's space. The fall starts when the object is made or
// handed out by the particle pool (ObjectCreated) and is over once every piece has left the bottom of
// the screen; the pieces' random numbers are the shower's own, so it never changes the game's sequence.
// With reduced motion the band is short and the pieces neither spin nor flip: a brief, calm fall.
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "game/pools/IPooledObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Scene;

class ConfettiShower : public Component, public IPooledObject {
public:
    struct Piece {
        Ref<Image> image;
        glm::vec4 color{1.0f};
        glm::vec2 position{0.0f};  // canvas units
        glm::vec2 velocity{0.0f};  // canvas units a second
        float spin = 0.0f;         // degrees about the view axis
        float spinRate = 0.0f;     // degrees a second
        float flip = 0.0f;         // radians: the width is cos(flip) of the piece's own
        float flipRate = 0.0f;     // radians a second
        float sway = 0.0f;         // radians, phase of the side-to-side drift
    };

    // Where the pieces start (a tall band from the upper part of the panel to above the top of the
    // reference screen, relative to this object, so that some fall past the words at once) and
    // where they are done, canvas units.
    static constexpr float START_BOTTOM = 150.0f;
    static constexpr float START_HEIGHT = 1150.0f;
    static constexpr float HALF_WIDTH = 560.0f;
    static constexpr float GONE_BELOW = -1100.0f;
    static constexpr float GRAVITY = 900.0f;     // canvas units a second squared
    static constexpr float FALL_SPEED = 420.0f;  // the air holds a piece at about this speed
    static constexpr float SWAY = 120.0f;        // canvas units a second of side-to-side drift
    static constexpr float REDUCED_BAND = 0.2f;  // the share of the band used with reduced motion

    // Adds `count` pieces of the palette's colours as children of this component's object.
    void AddPieces(Scene& scene, int count, const std::vector<glm::vec4>& palette);
    const std::vector<Piece>& Pieces() const { return pieces_; }
    // Some piece is still on its way down.
    bool Falling() const;
    // Starts the fall again from the top.
    void Restart();

    void ObjectCreated() override { Restart(); }
    void ReturnPool() override {}

    void Update() override;
    // Advances the fall by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

private:
    void Show(Piece& piece) const;

    std::vector<Piece> pieces_;
    std::minstd_rand random_{0xc0ffee};
};
