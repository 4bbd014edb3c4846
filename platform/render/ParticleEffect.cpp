/*
 * Moves a set of short-lived particles and turns them into textured quads. `Update` passes each
 * frame's time to `Simulate`, which ages and moves the living particles, drops the expired ones
 * and then calls `Emit` for the steady rate and for the burst that opens a new cycle. `BuildQuads`
 * only reads the result and appends triangles. In local space, particles are stored relative to
 * the object's position and rotation, and `WorldPosition` converts them when the quads are built.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"

namespace {
// Cycles shorter than this would make a looping effect spin forever inside one frame.
constexpr float MIN_DURATION_SECONDS = 1e-3f;

// Two unit vectors perpendicular to `axis` and to each other.
void Basis(const glm::vec3& axis, glm::vec3& a, glm::vec3& b) {
    // A helper nearly parallel to the axis would give a cross product close to zero, a poor thing
    // to normalise, so near-vertical axes use x instead.
    const glm::vec3 helper =
        std::abs(axis.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    a = glm::normalize(glm::cross(axis, helper));
    b = glm::cross(axis, a);
}
}  // namespace

const Sprite& ParticleEffect::SoftDot() {
    static const Sprite dot = [] {
        constexpr int SIZE = 32;  // texels across
        std::vector<uint8_t> rgba(SIZE * SIZE * 4, 255);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                // Opacity falls as (1 - d * d) squared, with d the distance from the centre:
                // halfway out it is 0.5625, or 143 of 255, and from the edge outward it is 0.
                const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
                rgba[(y * SIZE + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255.0f * fall * fall));
            }
        }
        return Sprite("Soft Dot", SIZE, SIZE, std::move(rgba));
    }();
    return dot;
}

const Sprite* ParticleEffect::GetSprite() const {
    return sprite_ != nullptr ? sprite_ : &SoftDot();
}

void ParticleEffect::Play() {
    particles_.clear();
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(settings.burst);
}

void ParticleEffect::Stop() {
    // Only emission ends; living particles keep moving until their lifetime runs out.
    playing_ = false;
}

void ParticleEffect::Start() {
    // Counting the start as an update lets the first `Update`, in this frame or the next, carry on
    // without a restart.
    lastUpdateFrame_ = ::Time::frameCount();
    if (settings.playOnAwake) Play();
}

void ParticleEffect::Update() {
    const long frame = ::Time::frameCount();
    // Update runs every frame while the object is active, so a skipped frame means it was inactive
    // (or this component disabled) in between: it has just come back.
    if (lastUpdateFrame_ >= 0 && frame > lastUpdateFrame_ + 1) {
        // After an update in frame 10, frame 11 carries on but frame 12 lands here.
        if (settings.playOnAwake) {
            Play();
        } else {
            particles_.clear();
            playing_ = false;
        }
    }
    lastUpdateFrame_ = frame;
    Simulate(::Time::deltaTime());
}

void ParticleEffect::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    glm::vec3 gravity = settings.gravity;
    if (settings.space == ParticleSettings::Space::Local) {
        // Gravity is given in world axes; undoing the object's rotation here cancels the one
        // `WorldPosition` applies later.
        gravity = glm::conjugate(glm::normalize(transform().Rotation())) * gravity;
    }
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Removing expired particles before emitting frees their places under `maxParticles`.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    const float duration = std::max(settings.duration, MIN_DURATION_SECONDS);
    float remaining = dt;
    while (playing_ && remaining > 0.0f) {
        // Steps end at the cycle boundary: with a duration of 1, 0.9 already elapsed and a frame
        // of 0.3, a step of 0.1 finishes the cycle and, when looping, 0.2 goes to the next one
        // after its burst.
        const float step = std::min(remaining, duration - cycleTime_);
        // Fractions carry over: at 10 per second, steps of 0.25 emit 2, then 3.
        emitCarry_ += std::max(settings.rate, 0.0f) * step;
        const auto count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= duration) {
            if (settings.looping) {
                cycleTime_ = 0.0f;
                Emit(settings.burst);
            } else {
                playing_ = false;
            }
        }
    }
}

void ParticleEffect::Emit(int count) {
    // Particles beyond the free room are dropped, not postponed: with 95 of 100 alive, a burst of
    // 20 adds 5.
    count = std::min(count, settings.maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec3 axis = glm::length(settings.direction) > 0.0f ? glm::normalize(settings.direction)
                                                                  : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 across1;
    glm::vec3 across2;
    Basis(axis, across1, across2);
    // A spread of 0 leaves only the axis, 90 a hemisphere and 180 the whole sphere.
    const float cosSpread = std::cos(glm::radians(std::clamp(settings.spread, 0.0f, 180.0f)));
    const bool world = settings.space == ParticleSettings::Space::World;
    const glm::quat rotation = glm::normalize(transform().Rotation());
    const glm::vec3 origin = transform().Position();

    for (int i = 0; i < count; ++i) {
        // A direction uniformly spread over the cone's cap.
        const float cosTheta = 1.0f - unit(random_) * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = glm::two_pi<float>() * unit(random_);
        const glm::vec3 direction =
            axis * cosTheta + (across1 * std::cos(phi) + across2 * std::sin(phi)) * sinTheta;

        // A point uniformly inside the emission sphere.
        glm::vec3 offset(0.0f);
        if (settings.shapeRadius > 0.0f) {
            const float z = unit(random_) * 2.0f - 1.0f;
            const float angle = glm::two_pi<float>() * unit(random_);
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands
            // at half the radius, so the inner half gets one eighth of the points.
            offset = glm::vec3(ring * std::cos(angle), z, ring * std::sin(angle)) * settings.shapeRadius *
                     std::cbrt(unit(random_));
        }

        const float speed = settings.speedMin + (settings.speedMax - settings.speedMin) * unit(random_);
        Particle particle;
        // The floor keeps the division by `lifetime` in `BuildQuads` away from zero.
        particle.lifetime = std::max(settings.lifetime, 1e-3f);
        if (world) {
            // World particles take the object's pose once, at birth, so moving it later does not
            // drag them along.
            particle.position = origin + rotation * offset;
            particle.velocity = rotation * (direction * speed);
        } else {
            particle.position = offset;
            particle.velocity = direction * speed;
        }
        particles_.push_back(particle);
    }
}

glm::vec3 ParticleEffect::WorldPosition(const Particle& particle) const {
    if (settings.space == ParticleSettings::Space::World) return particle.position;
    return transform().Position() + glm::normalize(transform().Rotation()) * particle.position;
}

void ParticleEffect::BuildQuads(const glm::vec3& right, const glm::vec3& up,
                                std::vector<UiVertex>& out) const {
    if (!Enabled()) return;
    out.reserve(out.size() + particles_.size() * 6);
    for (const Particle& particle : particles_) {
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * (settings.startSize + (settings.endSize - settings.startSize) * t);
        const glm::vec4 color = settings.startColor + (settings.endColor - settings.startColor) * t;
        const glm::vec3 centre = WorldPosition(particle);
        const glm::vec3 r = right * half;
        const glm::vec3 u = up * half;
        const UiVertex a{centre - r - u, {0.0f, 0.0f}, color};
        const UiVertex b{centre + r - u, {1.0f, 0.0f}, color};
        const UiVertex c{centre + r + u, {1.0f, 1.0f}, color};
        const UiVertex d{centre - r + u, {0.0f, 1.0f}, color};
        // Two triangles share the diagonal from `a` to `c`, six vertices in all, matching the
        // reserve above.
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}
