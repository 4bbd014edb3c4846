/*
 * Runs particle effects inside the real engine and checks how many particles live, where they are
 * and which quads they give. A test fills in settings, attaches an effect to a new object, steps
 * the engine by fixed frames and then reads the effect. The engine is global state, so the fixture
 * resets it before and after each test. Times in the tests are therefore counts of frames, sixty
 * to the second.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleEffect.h"

namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static ParticleEffect* MakeEffect(const ParticleSettings& settings) {
        // The object is created in the engine and the test keeps only a plain pointer, which it
        // must not delete or use after a reset.
        auto* effect = GameObject::Create("Effect")->AddComponent<ParticleEffect>();
        // The settings arrive after the component is added but before the first frame, so the
        // effect must not start playing inside AddComponent.
        effect->settings = settings;
        return effect;
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Frame(FRAME);
    }
    static ParticleSettings Burst(int count) {
        ParticleSettings settings;
        settings.looping = false;
        settings.burst = count;
        // With no steady rate, the burst is the only source and the particle count is exact.
        settings.rate = 0.0f;
        settings.duration = 0.5f;
        settings.lifetime = 0.3f;
        return settings;
    }
};

}  // namespace

TEST_F(ParticleEffectTest, OneShotBurstDiesOutAndLoopKeepsEmittingAtItsRate) {
    ParticleEffect* burst = MakeEffect(Burst(12));
    ParticleSettings glow;
    glow.rate = 30.0f;
    // Longer than the two seconds of the test, so no particle dies and the count equals the number
    // emitted. The tolerance of 1 allows for a fraction of a particle at a frame's edge.
    glow.lifetime = 10.0f;
    ParticleEffect* loop = MakeEffect(glow);

    Run(1);
    EXPECT_EQ(burst->ParticleCount(), 12);
    EXPECT_TRUE(burst->IsPlaying());
    Run(59);  // one second: the burst is long over, the glow has emitted 30 a second
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
    EXPECT_NEAR(loop->ParticleCount(), 30, 1);
    Run(60);
    EXPECT_NEAR(loop->ParticleCount(), 60, 1);
    EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(ParticleEffectTest, ReactivatedEffectStartsOverButNotWithinTheSameFrame) {
    ParticleSettings settings = Burst(5);
    settings.lifetime = 5.0f;
    settings.rate = 20.0f;
    settings.duration = 10.0f;
    ParticleEffect* effect = MakeEffect(settings);
    Run(30);
    const int grown = effect->ParticleCount();
    // Half a second at 20 a second adds about 10 to the burst of 5, and none has died yet. A count
    // well above 5 is needed to tell a restart from an effect that kept running.
    ASSERT_GT(grown, 10);

    // Handed back to a pool and out again in one frame: the effect was never seen inactive.
    effect->gameObject().SetActive(false);
    effect->gameObject().SetActive(true);
    Run(1);
    EXPECT_GE(effect->ParticleCount(), grown);

    // Inactive for a while, then handed out again: a fresh burst.
    effect->gameObject().SetActive(false);
    Run(3);
    effect->gameObject().SetActive(true);
    Run(1);
    // The burst of 5, plus at most one from the rate, which gives 20 / 60 = 0.33 of a particle in
    // a frame.
    EXPECT_LE(effect->ParticleCount(), 6);
    EXPECT_GE(effect->ParticleCount(), 5);
    for (const Particle& particle : effect->Particles()) EXPECT_LE(particle.age, 2.0f * FRAME);
}

TEST_F(ParticleEffectTest, EffectWithoutPlayOnAwakeWaitsForPlay) {
    ParticleSettings settings = Burst(4);
    settings.playOnAwake = false;
    ParticleEffect* effect = MakeEffect(settings);
    Run(5);
    EXPECT_EQ(effect->ParticleCount(), 0);
    effect->Play();
    // Play emits the burst at once, without waiting for a frame.
    EXPECT_EQ(effect->ParticleCount(), 4);
    effect->Stop();
    // Half a second outlasts the lifetime of 0.3 s, so particles still in flight at the stop are
    // gone as well.
    Run(30);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, LocalParticlesFollowTheObjectWorldParticlesStay) {
    ParticleSettings settings = Burst(1);
    // Without speed of their own, particles can only change place through the object.
    settings.speedMin = settings.speedMax = 0.0f;
    settings.lifetime = 5.0f;
    ParticleEffect* local = MakeEffect(settings);
    settings.space = ParticleSettings::Space::World;
    ParticleEffect* world = MakeEffect(settings);
    // Both effects must emit at the origin before the objects move, or the world particle would be
    // born at x = 3 too.
    Run(1);
    for (ParticleEffect* effect : {local, world}) effect->transform().SetPosition({3.0f, 0.0f, 0.0f});
    Run(1);
    EXPECT_FLOAT_EQ(local->WorldPosition(local->Particles().at(0)).x, 3.0f);
    EXPECT_FLOAT_EQ(world->WorldPosition(world->Particles().at(0)).x, 0.0f);
}

TEST_F(ParticleEffectTest, GravityPullsAndTheCapHolds) {
    ParticleSettings settings = Burst(500);
    settings.maxParticles = 40;
    settings.speedMin = settings.speedMax = 0.0f;
    settings.gravity = {0.0f, -10.0f, 0.0f};
    // Must outlast the run: with no particles left, the loop at the end would pass without
    // checking anything.
    settings.lifetime = 2.0f;
    ParticleEffect* effect = MakeEffect(settings);
    Run(1);
    EXPECT_EQ(effect->ParticleCount(), 40);
    Run(30);
    // Half a second of fall is 0.5 * 10 * 0.25 = 1.25 down; the limit of 1 leaves room for the
    // error of stepping by frames.
    for (const Particle& particle : effect->Particles()) EXPECT_LT(effect->WorldPosition(particle).y, -1.0f);
}

TEST_F(ParticleEffectTest, EffectsLeaveTheGameRandomSequenceAlone) {
    Random::InitState(77);
    const float expected = Random::Value();
    Random::InitState(77);
    ParticleSettings settings;
    settings.rate = 100.0f;
    // A radius and a full spread make the emission depend on chance, so an effect drawing from the
    // game's generator would shift the value read below.
    settings.shapeRadius = 1.0f;
    settings.spread = 180.0f;
    MakeEffect(settings);
    Run(10);
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleEffectTest, QuadsFaceTheCameraAndShrinkWithAge) {
    ParticleSettings settings = Burst(1);
    settings.speedMin = settings.speedMax = 0.0f;
    settings.startSize = 1.0f;
    settings.endSize = 0.0f;
    settings.lifetime = 1.0f;
    ParticleEffect* effect = MakeEffect(settings);
    Run(1);
    std::vector<UiVertex> quads;
    effect->BuildQuads({1, 0, 0}, {0, 1, 0}, quads);
    ASSERT_EQ(quads.size(), 6u);
    // Corners 0 and 2 lie on opposite sides of the quad, so their difference in x is its width.
    const float young = quads[2].position.x - quads[0].position.x;
    // Both camera axes lie in the xy plane and the particle rests at the origin, so a quad facing
    // the camera has no depth.
    for (const UiVertex& vertex : quads) EXPECT_FLOAT_EQ(vertex.position.z, 0.0f);
    Run(30);
    quads.clear();
    effect->BuildQuads({1, 0, 0}, {0, 1, 0}, quads);
    ASSERT_EQ(quads.size(), 6u);
    // The size falls from 1 to 0 in one second, so after about half of it the width is near 0.5;
    // 0.6 leaves some margin.
    EXPECT_LT(quads[2].position.x - quads[0].position.x, 0.6f * young);
    // The particle is only about half way through its life, so an empty result comes from
    // disabling the effect and not from its death.
    effect->SetEnabled(false);
    quads.clear();
    effect->BuildQuads({1, 0, 0}, {0, 1, 0}, quads);
    EXPECT_TRUE(quads.empty());
}
