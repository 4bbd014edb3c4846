/*
 * Compares `EaseValue` with formulas worked out in double precision. A table built on first use
 * pairs each listed `Ease` with a name and a formula, and both tests walk it: one samples the
 * curves at nine times within a small tolerance, the other demands exact values at the two ends. A
 * curve without a row in the table is tested by neither.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

namespace {
// The standard curves, written out independently of the library behind `EaseValue`.
constexpr double C1 = 1.70158;
// About 2.595. The larger factor is for the in-out form, where each half of the curve has only
// half the range to pull back in.
constexpr double C2 = C1 * 1.525;
// One more than C1, so that InBack, C3 * x^3 - C1 * x^2, comes to exactly C3 - C1 = 1 at x = 1.
constexpr double C3 = C1 + 1.0;
constexpr double PI = std::numbers::pi;
// The sine is fed x * 10 * C4, so it makes a full turn whenever x grows by 0.3.
constexpr double C4 = 2.0 * PI / 3.0;
// Used with x * 20, which gives a full turn for every 0.225 of x.
constexpr double C5 = 2.0 * PI / 4.5;

double OutBounce(double x) {
    const double n1 = 7.5625;
    const double d1 = 2.75;
    if (x < 1.0 / d1) return n1 * x * x;
    if (x < 2.0 / d1) {
        x -= 1.5 / d1;
        return n1 * x * x + 0.75;
    }
    if (x < 2.5 / d1) {
        x -= 2.25 / d1;
        return n1 * x * x + 0.9375;
    }
    x -= 2.625 / d1;
    return n1 * x * x + 0.984375;
}

// `name` serves only to tell which curve a failed check belongs to.
struct Curve {
    Ease ease;
    std::string name;
    std::function<double(double)> formula;
};

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid between tests.
const std::vector<Curve>& Curves() {
    static const std::vector<Curve> curves = {
        {Ease::Linear, "Linear", [](double x) { return x; }},
        {Ease::InQuad, "InQuad", [](double x) { return x * x; }},
        {Ease::OutQuad, "OutQuad", [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, "InOutQuad",
         [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
        {Ease::InCubic, "InCubic", [](double x) { return x * x * x; }},
        {Ease::OutCubic, "OutCubic", [](double x) { return 1 - std::pow(1 - x, 3); }},
        {Ease::InOutCubic, "InOutCubic",
         [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
        {Ease::InQuart, "InQuart", [](double x) { return std::pow(x, 4); }},
        {Ease::OutQuart, "OutQuart", [](double x) { return 1 - std::pow(1 - x, 4); }},
        {Ease::InOutQuart, "InOutQuart",
         [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
        {Ease::InQuint, "InQuint", [](double x) { return std::pow(x, 5); }},
        {Ease::OutQuint, "OutQuint", [](double x) { return 1 - std::pow(1 - x, 5); }},
        {Ease::InOutQuint, "InOutQuint",
         [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
        {Ease::InSine, "InSine", [](double x) { return 1 - std::cos(x * PI / 2); }},
        {Ease::OutSine, "OutSine", [](double x) { return std::sin(x * PI / 2); }},
        {Ease::InOutSine, "InOutSine", [](double x) { return -(std::cos(PI * x) - 1) / 2; }},
        {Ease::InExpo, "InExpo", [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
        {Ease::OutExpo, "OutExpo", [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
        {Ease::InOutExpo, "InOutExpo",
         [](double x) {
             // Without this the formula would give 2^-10 / 2, about 0.00049, at 0 and as much
             // below 1 at the end, which is well outside the tolerance of 2e-5.
             if (x == 0 || x == 1) return x;
             return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
         }},
        {Ease::InCirc, "InCirc", [](double x) { return 1 - std::sqrt(1 - x * x); }},
        {Ease::OutCirc, "OutCirc", [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
        {Ease::InOutCirc, "InOutCirc",
         [](double x) {
             // Each half is a quarter circle run at double speed and half height; 4 * x * x is
             // (2x)^2. Both branches give 0.5 at x = 0.5, so the curve has no step there.
             return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                            : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
         }},
        {Ease::InElastic, "InElastic",
         [](double x) {
             // The start needs this: at x = 0 the sine is 0.5, so the formula would give about
             // -0.00049 instead of 0.
             if (x == 0 || x == 1) return x;
             return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * C4);
         }},
        {Ease::OutElastic, "OutElastic",
         [](double x) {
             // Here it is the end that needs it: at x = 1 the formula would give about 1.00049.
             if (x == 0 || x == 1) return x;
             return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * C4) + 1;
         }},
        {Ease::InOutElastic, "InOutElastic",
         [](double x) {
             if (x == 0 || x == 1) return x;
             // The shift of 11.125 makes the halves meet: at x = 0.5 the sine's argument is -1.125
             // * C5 = -PI / 2, so the first branch gives 0.5 and the second -0.5 + 1.
             return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * C5)) / 2
                            : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * C5)) / 2 + 1;
         }},
        {Ease::InBack, "InBack", [](double x) { return C3 * x * x * x - C1 * x * x; }},
        {Ease::OutBack, "OutBack",
         [](double x) { return 1 + C3 * std::pow(x - 1, 3) + C1 * std::pow(x - 1, 2); }},
        {Ease::InOutBack, "InOutBack",
         [](double x) {
             // The value leaves the 0 to 1 range on purpose: at x = 0.25 it is about -0.1. At x =
             // 0.5 the C2 terms cancel in both branches and each gives 0.5.
             return x < 0.5 ? (std::pow(2 * x, 2) * ((C2 + 1) * 2 * x - C2)) / 2
                            : (std::pow(2 * x - 2, 2) * ((C2 + 1) * (x * 2 - 2) + C2) + 2) / 2;
         }},
        {Ease::InBounce, "InBounce", [](double x) { return 1 - OutBounce(1 - x); }},
        {Ease::OutBounce, "OutBounce", [](double x) { return OutBounce(x); }},
        {Ease::InOutBounce, "InOutBounce",
         [](double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }},
    };
    return curves;
}

TEST(Ease, EveryCurveFollowsItsStandardFormula) {
    // The list holds both ends, the 0.5 at which the in-out curves change branch, and enough
    // points between to enter all four arcs of OutBounce: 0.1, 0.4, 0.75 and 1.0 each fall in a
    // different one.
    const float times[] = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f};
    for (const Curve& curve : Curves()) {
        for (float t : times) {
            // The formula gets the same float widened to double, so the rounding of 0.1f is common
            // to both sides and the tolerance only has to cover the arithmetic.
            EXPECT_NEAR(EaseValue(curve.ease, t), curve.formula(t), 2e-5) << curve.name << " at t = " << t;
        }
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // A completed tween lands on its end value and a finished yoyo back on its start, bit for bit.
    for (const Curve& curve : Curves()) {
        EXPECT_EQ(EaseValue(curve.ease, 0.0f), 0.0f) << curve.name;
        EXPECT_EQ(EaseValue(curve.ease, 1.0f), 1.0f) << curve.name;
    }
}
}  // namespace
