// The render scale's policy on recorded and modelled frame times: the cap and the floor, a step
// down under sustained load, back up with headroom, and no oscillation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/RenderScale.h"

namespace {
// A phone held upright: 390 x 844 CSS pixels at a density of 3.
constexpr int PHONE_WIDTH = 1170;
constexpr int PHONE_HEIGHT = 2532;
constexpr float PHONE_DENSITY = 3.0f;

RenderScale Phone() {
    RenderScale scale;
    scale.SetPixelDensity(PHONE_DENSITY);
    scale.SetDrawableSize(PHONE_WIDTH, PHONE_HEIGHT);
    return scale;
}

struct Step {
    double at;  // seconds into the run
    float scale;
};

// Feeds frames for `seconds`, each as long as `frameTime` says for the scale drawn then; returns
// the steps the scale took.
std::vector<Step> Feed(RenderScale& scale, double seconds, const std::function<double(float)>& frameTime) {
    std::vector<Step> steps;
    double clock = 0.0;
    while (clock < seconds) {
        const float before = scale.Scale();
        const double frame = frameTime(before);
        clock += frame;
        scale.AddFrame(frame);
        if (scale.Scale() != before) steps.push_back({clock, scale.Scale()});
    }
    return steps;
}

// Milliseconds a frame of a browser on a software renderer: a fixed part, and the rest in
// proportion to the 3D picture's pixels (the shape of the measured costs at 1x, 2x and 3x).
std::function<double(float)> FillBound(double fixedMs, double msPerMegapixel) {
    return [=](float scale) {
        const double megapixels = PHONE_WIDTH * PHONE_HEIGHT * double(scale) * scale / 1e6;
        return (fixedMs + msPerMegapixel * megapixels) / 1000.0;
    };
}

std::function<double(float)> Constant(double ms) {
    return [=](float) { return ms / 1000.0; };
}

void ExpectAtLeastASecondApart(const std::vector<Step>& steps, const std::string& what) {
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].at - steps[i - 1].at, 1.0 - 1e-9) << what << ": steps " << i - 1 << " and " << i;
}
}  // namespace

TEST(ScalePolicy, CapIsThePixelBudgetOrTwicePointsAndTheFloorHalf) {
    struct Row {
        const char* name;
        int width, height;
        float density;
        float cap, floor;
    };
    const Row rows[] = {
        // 2.96 Mpx: the 1.3 Mpx budget is the tighter bound (sqrt(1.3 / 2.96)).
        {"phone at 3x", PHONE_WIDTH, PHONE_HEIGHT, 3.0f, 0.6627f, 0.5f / 3.0f},
        // 1.31 Mpx: two pixels a point is just under the budget too.
        {"phone at 2x", 780, 1688, 2.0f, 0.9937f, 0.25f},
        {"phone at 1x", 390, 844, 1.0f, 1.0f, 0.5f},
        {"window at 1x", 540, 960, 1.0f, 1.0f, 0.5f},
        // A large window: the budget caps it even at one pixel a point.
        {"large window", 2560, 1440, 1.0f, 0.5937f, 0.5f},
        // A dense small screen: two pixels a point bind before the budget.
        {"small screen at 4x", 400, 400, 4.0f, 0.5f, 0.125f},
    };
    for (const Row& row : rows) {
        RenderScale scale;
        scale.SetPixelDensity(row.density);
        scale.SetDrawableSize(row.width, row.height);
        EXPECT_NEAR(scale.Cap(), row.cap, 1e-3f) << row.name;
        EXPECT_NEAR(scale.Floor(), row.floor, 1e-3f) << row.name;
        EXPECT_FLOAT_EQ(scale.Scale(), scale.Cap()) << row.name << ": it starts at the cap";
        const glm::ivec2 size = scale.SceneSize();
        EXPECT_NEAR(size.x, row.width * row.cap, 1.0) << row.name;
        EXPECT_NEAR(size.y, row.height * row.cap, 1.0) << row.name;
        EXPECT_LE(double(size.x) * size.y, 1.3e6 * 1.001) << row.name;
    }
}

TEST(ScalePolicy, FollowsRecordedFrameTimes) {
    struct Row {
        const char* name;
        std::vector<std::pair<double, double>> series;  // (seconds, frame ms)
        int steps;                                      // steps the scale takes in all
        const char* ends;                               // "cap", "floor" or "between"
    };
    const Row rows[] = {
        {"within the budget", {{10.0, 15.0}}, 0, "cap"},
        {"under load for three seconds", {{3.05, 30.0}}, 3, "between"},
        {"under load until the floor", {{30.0, 45.0}}, 8, "floor"},
        {"load, then headroom", {{3.05, 30.0}, {5.0, 5.0}}, 6, "cap"},
        // A quarter of the frames at 50 ms, the rest well within the budget: a stutter all the same.
        // Every second second it steps, since each step is judged anew.
        {"a quarter of the frames missing refreshes", {{20.0, -1.0}}, 8, "floor"},
        // Two frames of 100 ms in a second of 12 ms ones (a level loading): nothing moves.
        {"a level loading", {{10.0, -2.0}}, 0, "cap"},
        // One frame in forty at 30 ms: within what is let pass.
        {"a missed refresh now and then", {{10.0, -3.0}}, 0, "cap"},
        // Under half a second: never a whole window over the budget.
        {"a short stall", {{0.4, 40.0}, {10.0, 15.0}}, 0, "cap"},
    };
    for (const Row& row : rows) {
        RenderScale scale = Phone();
        double total = 0.0;
        for (const auto& part : row.series) total += part.first;
        double elapsed = 0.0;
        int frame = 0;
        const std::vector<Step> steps = Feed(scale, total, [&](float) {
            // The part of the series this moment falls in.
            double ms = row.series.back().second;
            double end = 0.0;
            for (const auto& [seconds, partMs] : row.series) {
                end += seconds;
                if (elapsed < end) {
                    ms = partMs;
                    break;
                }
            }
            ++frame;
            if (ms == -1.0) ms = frame % 4 == 0 ? 50.0 : 12.0;
            if (ms == -2.0) ms = frame == 200 || frame == 201 ? 100.0 : 12.0;
            if (ms == -3.0) ms = frame % 40 == 0 ? 30.0 : 14.0;
            elapsed += ms / 1000.0;
            return ms / 1000.0;
        });
        EXPECT_EQ(static_cast<int>(steps.size()), row.steps) << row.name;
        ExpectAtLeastASecondApart(steps, row.name);
        const std::string ends = row.ends;
        if (ends == "cap") {
            EXPECT_FLOAT_EQ(scale.Scale(), scale.Cap()) << row.name;
        } else if (ends == "floor") {
            EXPECT_FLOAT_EQ(scale.Scale(), scale.Floor()) << row.name;
        } else {
            EXPECT_LT(scale.Scale(), scale.Cap()) << row.name;
            EXPECT_GT(scale.Scale(), scale.Floor()) << row.name;
        }
    }
}

TEST(ScalePolicy, SettlesWhereTheFrameFitsAndProbesUpLessAndLessOften) {
    // 10 ms fixed and 10 ms a megapixel: over the budget at the cap (23 ms) and one step below it
    // (19 ms), within it two steps below (16.5 ms), without the headroom for a step up. The probes
    // up each fail, and each failure doubles the wait before the next one.
    RenderScale scale = Phone();
    const auto cost = FillBound(10.0, 10.0);
    const std::vector<Step> steps = Feed(scale, 120.0, cost);
    ExpectAtLeastASecondApart(steps, "fill-bound");
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LT(cost(steps[1].scale), 1.0 / 60.0) << "two steps down the frame fits";
    EXPECT_GT(cost(steps[0].scale), 1.0 / 60.0 * 1.1) << "one step down it does not";
    int lastMinute = 0;
    for (const Step& step : steps) lastMinute += step.at > 60.0 ? 1 : 0;
    EXPECT_LE(lastMinute, 2) << "at most one probe (up and back) a minute once settled; " << steps.size()
                             << " steps in all";
    EXPECT_LE(cost(scale.Scale()), 1.1 / 60.0 + 1e-9) << "it ends within the budget";
}

TEST(ScalePolicy, AStutterStepsItDownAndAProbeUpIntoItIsTakenBackAtOnce) {
    // Above half the resolution one frame in ten takes 30 ms (the rest 12 ms): a median within the
    // budget, a stutter all the same. Below, every frame takes 12 ms.
    RenderScale scale = Phone();
    int frame = 0;
    const std::vector<Step> steps = Feed(
        scale, 120.0, [&](float now) { return (now > 0.5f && ++frame % 10 == 0 ? 30.0 : 12.0) / 1000.0; });
    ExpectAtLeastASecondApart(steps, "stutter");
    ASSERT_GE(steps.size(), 2u);
    EXPECT_GE(steps[0].at, 2.0) << "two seconds of stutter before the first step";
    EXPECT_LT(steps[1].scale, 0.5f) << "two steps down the stutter is gone";
    for (size_t i = 1; i + 1 < steps.size(); ++i) {
        if (steps[i].scale <= steps[i - 1].scale) continue;  // a step down
        EXPECT_LT(steps[i + 1].at - steps[i].at, 1.5)
            << "the probe up at " << steps[i].at << " s is taken back";
    }
    EXPECT_LT(scale.Scale(), 0.5f);
}

TEST(ScalePolicy, AtTheDisplaysRefreshItProbesUpAndStaysWhenItFits) {
    // With vsync every frame takes the refresh interval (16.7 ms, jittering), so no frame ever shows
    // headroom. After load has stepped the scale down, probes up find that the cap fits again.
    RenderScale scale = Phone();
    std::vector<Step> steps = Feed(scale, 2.05, Constant(33.3));  // a missed refresh every frame
    ASSERT_EQ(steps.size(), 2u);
    int frame = 0;
    steps = Feed(scale, 20.0, [&](float) { return (++frame % 2 == 0 ? 16.2 : 17.2) / 1000.0; });
    ASSERT_EQ(steps.size(), 2u) << "two probes up bring it back to the cap";
    EXPECT_GE(steps[0].at, 4.0) << "the first probe waits for a few seconds within the budget";
    EXPECT_FLOAT_EQ(scale.Scale(), scale.Cap());
}

TEST(ScalePolicy, APinnedScaleIgnoresTheFrameTimesAndNonsenseIsIgnored) {
    RenderScale scale = Phone();
    scale.Pin(1.0f);
    EXPECT_TRUE(Feed(scale, 10.0, Constant(40.0)).empty());
    EXPECT_EQ(scale.SceneSize(), glm::ivec2(PHONE_WIDTH, PHONE_HEIGHT));
    scale.Pin(0.0f);
    EXPECT_FLOAT_EQ(scale.Scale(), RenderScale::MIN_PINNED) << "a pin is kept to 0.1 .. 1";
    scale.Pin(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(scale.Pinned().has_value());
    EXPECT_FLOAT_EQ(scale.Scale(), scale.Cap()) << "unpinned, it goes back to the policy";

    // Pauses (a hidden page), negative and undefined intervals are not frames.
    for (double nonsense : {2.0, -0.016, std::nan(""), std::numeric_limits<double>::infinity()}) {
        for (int i = 0; i < 200; ++i) scale.AddFrame(nonsense);
    }
    EXPECT_EQ(scale.Steps(), 0);
    EXPECT_FLOAT_EQ(scale.Scale(), scale.Cap());
}
