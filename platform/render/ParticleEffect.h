#pragma once
// Simple CPU particles drawn as camera-facing soft dots: sparks, bursts and looping glows.
//
// An effect plays in cycles of `duration` seconds of game time: each cycle starts with `burst`
// particles and then emits `rate` particles a second; a looping effect starts a new cycle at the end
// of each, a one-shot effect stops emitting after one and is over once its particles have died. Each
// particle starts somewhere in a sphere of `shapeRadius` around the object, moving at a speed between
// `speedMin` and `speedMax` in a direction at most `spread` degrees off the object's local
// `direction`, and over its `lifetime` it falls with `gravity`, grows from `startSize` to `endSize`
// (world units across) and shades from `startColor` to `endColor`.
//
// With `playOnAwake` the effect starts from the beginning whenever its object becomes active: when
// it first appears and again each time it is re-activated after at least one frame inactive (an
// effect handed out again by a pool restarts). An effect re-activated within the same frame it was
// deactivated in carries on; call `Play()` to restart it explicitly.
//
// In `Local` space the particles move with the object (a glow that follows its product); in `World`
// space they stay where they were born (a spark left behind). Particles are drawn by the cameras that
// draw the object's layer, after that camera's 3D meshes and 2D elements, blended and depth-tested
// against the meshes. The random numbers are the effect's own, so effects never change the game's
// random sequence.
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Registered.h"
#include "platform/render/UiMesh.h"

class Sprite;

struct ParticleSettings {
    enum class Space { Local, World };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;  // seconds a cycle
    int burst = 0;          // particles at the start of each cycle
    float rate = 10.0f;     // particles a second through the cycle
    float lifetime = 1.0f;  // seconds a particle lives
    float speedMin = 0.5f;  // world units a second
    float speedMax = 1.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // object-local
    float spread = 30.0f;                   // degrees off `direction`; 180 sends particles every way
    float shapeRadius = 0.0f;               // world units
    glm::vec3 gravity{0.0f};                // world units a second squared, world axes
    float startSize = 0.2f;                 // world units across
    float endSize = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Space space = Space::Local;
    int maxParticles = 256;
};

struct Particle {
    glm::vec3 position{0.0f};  // world, or relative to the object in Local space (world units)
    glm::vec3 velocity{0.0f};  // world units a second, in the same frame as `position`
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleEffect : public Component {
public:
    ParticleSettings settings;

    // Starts a fresh cycle, dropping the particles alive now.
    void Play();
    // No new particles; those alive finish their lives.
    void Stop();
    // Drops the particles alive now (emission goes on if playing).
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // World position of a particle.
    glm::vec3 WorldPosition(const Particle& particle) const;

    // The dot each particle shows: the built-in soft round dot unless set.
    const Sprite* GetSprite() const;
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    static const Sprite& SoftDot();

    // Camera-facing quads, one per particle, oldest first; `right` and `up` are the camera's world
    // axes. Nothing while disabled.
    void BuildQuads(const glm::vec3& right, const glm::vec3& up, std::vector<UiVertex>& out) const;

    // Advances the simulation by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    void Start() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    const Sprite* sprite_ = nullptr;
    bool playing_ = false;
    float cycleTime_ = 0.0f;     // seconds into the current cycle
    float emitCarry_ = 0.0f;     // fraction of a particle owed by the emission rate
    long lastUpdateFrame_ = -1;  // frame of the last Update, to notice a re-activation
    std::minstd_rand random_{0x5eed};
    Registered<ParticleEffect> registered_{this};
};
