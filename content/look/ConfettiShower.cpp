/*
 * Simulates a shower of paper pieces and mirrors each one onto an interface image. AddPieces makes
 * the images and calls Restart, which draws new random start values. After that, Update hands the
 * frame time to Simulate, which moves every piece still falling and has Show copy its state to the
 * image. A piece's height is the one sign of its being done: at or below GONE_BELOW it is hidden
 * and skipped until the next Restart.
 */
#include "content/look/ConfettiShower.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/SceneBuilding.h"
#include "content/look/IconPainter.h"
#include "content/look/Pictures.h"
#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace {
const glm::vec2 PIECE_SIZE{58.0f, 32.0f};  // canvas units
}  // namespace

void ConfettiShower::AddPieces(Scene& scene, int count, const std::vector<glm::vec4>& palette) {
    for (int i = 0; i < count; ++i) {
        Piece piece;
        // The palette repeats: with five colours, piece 5 takes colour 0 again. The empty case
        // gives white and keeps the modulo from dividing by zero.
        piece.color = palette.empty() ? glm::vec4(1.0f) : palette[static_cast<size_t>(i) % palette.size()];
        piece.image = SceneBuilding::UiImage(scene, "Piece", &transform(), {0.0f, 0.0f}, PIECE_SIZE,
                                             ConfettiSprite().get(), piece.color);
        pieces_.push_back(piece);
    }
    Restart();
}

bool ConfettiShower::Falling() const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [](const Piece& p) { return p.position.y > GONE_BELOW; });
}

void ConfettiShower::Restart() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const bool calm = Motion::Reduced();
    // With reduced motion the band is 1150 * 0.2 = 230 units, so pieces start between 150 and 380
    // instead of up to 1300.
    const float band = calm ? START_HEIGHT * REDUCED_BAND : START_HEIGHT;
    for (Piece& piece : pieces_) {
        // Spread over a tall band above the screen, so that the pieces keep arriving for a while.
        piece.position = {(unit(random_) * 2.0f - 1.0f) * HALF_WIDTH, START_BOTTOM + unit(random_) * band};
        piece.velocity = {0.0f, -FALL_SPEED * (0.4f + 0.4f * unit(random_))};
        piece.spin = 360.0f * unit(random_);
        piece.spinRate = (unit(random_) < 0.5f ? -1.0f : 1.0f) * (90.0f + 270.0f * unit(random_));
        piece.flip = glm::two_pi<float>() * unit(random_);
        piece.flipRate = 4.0f + 8.0f * unit(random_);
        piece.sway = glm::two_pi<float>() * unit(random_);
        if (calm) {
            // Paper that drifts straight down, lying still: no spin, no flip, no sway.
            piece.spinRate = 0.0f;
            piece.flipRate = 0.0f;
            piece.sway = 0.0f;
        }
        Show(piece);
    }
}

void ConfettiShower::Update() {
    Simulate(::Time::deltaTime());
}

void ConfettiShower::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    for (Piece& piece : pieces_) {
        if (piece.position.y <= GONE_BELOW) continue;
        // Gravity against the air's drag: each piece settles at its own fall speed.
        const float fallSpeed = FALL_SPEED * (0.75f + 0.25f * std::sin(piece.flipRate));
        piece.velocity.y = std::max(piece.velocity.y - GRAVITY * dt, -fallSpeed);
        piece.sway += dt * 0.35f * piece.flipRate;
        piece.position += glm::vec2(SWAY * std::sin(piece.sway), piece.velocity.y) * dt;
        piece.spin += piece.spinRate * dt;
        piece.flip += piece.flipRate * dt;
        Show(piece);
    }
}

void ConfettiShower::Show(Piece& piece) const {
    Image* image = piece.image.Get();
    if (image == nullptr) return;
    Transform& shown = image->transform();
    const bool gone = piece.position.y <= GONE_BELOW;
    // Simulate still calls this on the step that takes a piece past the line, which switches its
    // image off; Restart switches it on again here.
    image->SetEnabled(!gone);
    if (gone) return;
    shown.SetLocalPosition({piece.position.x, piece.position.y, 0.0f});
    shown.SetLocalRotation(glm::angleAxis(glm::radians(piece.spin), glm::vec3(0.0f, 0.0f, 1.0f)));
    // Flipping over: the width swings through zero and the back shows a shade darker.
    const float across = std::cos(piece.flip);
    shown.SetLocalScale({across, 1.0f, 1.0f});
    image->SetColor(across >= 0.0f ? piece.color : Shade(piece.color, 0.72f));
}
