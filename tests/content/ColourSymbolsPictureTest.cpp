// The colour symbols as a colour-blind player sees them: the choosing phase drawn at the narrowest
// common phone's size and turned to grey still shows four different shapes on a group's choosers,
// told apart by the outline of their ink rather than by how light their colours are; with the
// symbols off the same search finds none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "game/frame/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ColourSymbols.h"
#include "game/production/ProductChoiser.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "platform/PlatformSystems.h"
#include "platform/assets/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace {
using rendertest::Frame;

// The narrowest common phone, upright.
constexpr int PHONE_WIDTH = 360;
constexpr int PHONE_HEIGHT = 780;
// The badge's radius in its picture's square (a badge of 46 design units in a view of +-56).
constexpr float BADGE_RADIUS = 46.0f / 56.0f;
// Samples across the badge's square, each way.
constexpr int GRID = 32;

float Luma(const glm::ivec4& pixel) {
    return 0.2126f * static_cast<float>(pixel.r) + 0.7152f * static_cast<float>(pixel.g) +
           0.0722f * static_cast<float>(pixel.b);
}

// What the grey picture shows where a chooser's badge would be.
struct BadgeReading {
    float face = 0.0f;      // mean grey of the ring where the badge's white face is
    float rim = 0.0f;       // mean grey of the ring where its dark rim is
    float inkShare = 0.0f;  // share of the middle that is dark ink
    std::vector<bool> ink;  // dark ink in the middle, by sample
    bool Found() const { return face - rim > 60.0f && inkShare > 0.15f && inkShare < 0.85f; }
};

// Samples the grey frame over the square (screen pixels) the badge's picture covers.
BadgeReading Read(const Frame& frame, glm::vec2 min, glm::vec2 max) {
    BadgeReading reading;
    const glm::vec2 centre = 0.5f * (min + max);
    const glm::vec2 half = 0.5f * (max - min);
    // In units of the badge's radius.
    const auto grey = [&](glm::vec2 at) { return Luma(frame.At(centre + at * BADGE_RADIUS * half)); };
    const auto ring = [&](float from, float to) {
        float sum = 0.0f;
        int count = 0;
        for (int step = 0; step < 72; ++step) {
            const float a = glm::radians(5.0f * static_cast<float>(step));
            for (float r = from; r <= to; r += 0.02f) {
                sum += grey(r * glm::vec2(std::cos(a), std::sin(a)));
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    };
    reading.face = ring(0.76f, 0.9f);
    reading.rim = ring(1.0f, 1.06f);
    const float dark = 0.5f * (reading.face + reading.rim);
    int inside = 0;
    int inked = 0;
    for (int y = 0; y < GRID; ++y) {
        for (int x = 0; x < GRID; ++x) {
            const glm::vec2 at = (glm::vec2(x, y) + 0.5f) / static_cast<float>(GRID) * 2.0f - 1.0f;
            const bool middle = glm::length(at) < 0.72f;
            const bool isInk = middle && grey(at) < dark;
            reading.ink.push_back(isInk);
            inside += middle ? 1 : 0;
            inked += isInk ? 1 : 0;
        }
    }
    reading.inkShare = static_cast<float>(inked) / static_cast<float>(inside);
    return reading;
}

// Of the ink two badges show together, the share only one of them shows.
float OutlineDifference(const BadgeReading& a, const BadgeReading& b) {
    int either = 0;
    int one = 0;
    for (size_t i = 0; i < a.ink.size(); ++i) {
        either += a.ink[i] || b.ink[i] ? 1 : 0;
        one += a.ink[i] != b.ink[i] ? 1 : 0;
    }
    return either == 0 ? 0.0f : static_cast<float>(one) / static_cast<float>(either);
}

class RenderColourSymbols : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ActionManager::ClearActionManagerData();
        Random::InitState(Random::LAUNCH_SEED);
        data_ = std::make_unique<storagetest::TempDataFolder>();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
        InstallPlatformSystems();
        RegisterContent();
        Screen::SetSize(PHONE_WIDTH, PHONE_HEIGHT);
    }
    void TearDown() override {
        ActionManager::ClearActionManagerData();
        RenderFixture::TearDown();
        data_.reset();
    }

    // Level 2 (no guide over the choosers) drawn in its choosing phase, the first group open; the
    // badges' squares on the screen, in the choosers' colour order.
    Frame ChoosingPhase(bool symbols, std::vector<std::pair<glm::vec2, glm::vec2>>& badges) {
        PrefManager::SetLevel(2);
        PrefManager::ChangeTutorialIndex(static_cast<int32_t>(TutorialStep::Finished));
        ColourSymbols::Store(symbols);
        SceneManager::LoadScene("Main");
        Engine::Frame(FRAME_SECONDS);
        CanvasManager* canvas = SceneManager::ActiveScene().FindObjectOfType<CanvasManager>();
        EXPECT_NE(canvas, nullptr);
        for (int frame = 0; canvas && frame < 1200 && !canvas->productionPanel->ActiveSelf(); ++frame)
            Engine::Frame(FRAME_SECONDS);
        for (int frame = 0; frame < 60; ++frame) Engine::Frame(FRAME_SECONDS);  // the panel has unfolded
        const Frame frame = Render();
        badges.clear();
        std::vector<ProductChoiser*> choosers =
            SceneManager::ActiveScene().FindObjectsOfType<ProductChoiser>();
        std::sort(choosers.begin(), choosers.end(), [](const ProductChoiser* a, const ProductChoiser* b) {
            return a->ColorType() < b->ColorType();
        });
        const Camera* camera = Camera::OrthographicForLayer(Layers::UI);
        for (const ProductChoiser* chooser : choosers) {
            // Where the badge is, whether or not it shows.
            const Transform* badge = chooser->transform().Find("Colour Symbol");
            EXPECT_NE(badge, nullptr);
            if (badge == nullptr || camera == nullptr) continue;
            const auto* rect = badge->gameObject().GetComponent<RectTransform>();
            const glm::vec2 low = -rect->Pivot() * rect->SizeDelta();
            const glm::vec2 high = low + rect->SizeDelta();
            badges.emplace_back(
                glm::vec2(camera->WorldToScreenPoint(badge->TransformPoint({low.x, low.y, 0.0f}))),
                glm::vec2(camera->WorldToScreenPoint(badge->TransformPoint({high.x, high.y, 0.0f}))));
        }
        return frame;
    }

private:
    std::unique_ptr<storagetest::TempDataFolder> data_;
};

TEST_F(RenderColourSymbols, InGreyTheFourChoosersOfAGroupShowFourDifferentShapes) {
    std::vector<std::pair<glm::vec2, glm::vec2>> badges;
    const Frame frame = ChoosingPhase(true, badges);
    ASSERT_EQ(badges.size(), ColourSymbols::ROWS.size());
    std::vector<BadgeReading> readings;
    for (size_t i = 0; i < badges.size(); ++i) {
        SCOPED_TRACE(ColourSymbols::ROWS[i].glyph);
        // Large enough on the phone to read: the badge's square is some 30 pixels across.
        EXPECT_GT(badges[i].second.x - badges[i].first.x, 25.0f);
        readings.push_back(Read(frame, badges[i].first, badges[i].second));
        EXPECT_TRUE(readings.back().Found()) << "face " << readings.back().face << ", rim "
                                             << readings.back().rim << ", ink " << readings.back().inkShare;
    }
    for (size_t a = 0; a < readings.size(); ++a) {
        for (size_t b = a + 1; b < readings.size(); ++b) {
            SCOPED_TRACE(std::string(ColourSymbols::ROWS[a].glyph) + " and " + ColourSymbols::ROWS[b].glyph);
            EXPECT_GT(OutlineDifference(readings[a], readings[b]), 0.2f);
        }
    }
}

TEST_F(RenderColourSymbols, WithTheSymbolsOffNoChooserShowsOne) {
    std::vector<std::pair<glm::vec2, glm::vec2>> badges;
    const Frame frame = ChoosingPhase(false, badges);
    ASSERT_EQ(badges.size(), ColourSymbols::ROWS.size());
    for (size_t i = 0; i < badges.size(); ++i) {
        SCOPED_TRACE(ColourSymbols::ROWS[i].glyph);
        const BadgeReading reading = Read(frame, badges[i].first, badges[i].second);
        EXPECT_FALSE(reading.Found())
            << "face " << reading.face << ", rim " << reading.rim << ", ink " << reading.inkShare;
    }
}
}  // namespace
