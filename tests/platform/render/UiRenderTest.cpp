// Rendered frames of the 2D interface: text with strikes and the countdown ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RenderFixture.h"

using namespace rendertest;

namespace {

class RenderUiTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Full size, so that thin strokes are several pixels wide.
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        camera_ = MakeCamera("UI Camera", true, {0.0f, 0.0f, 10.0f});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->SetCamera(camera_);
        canvas_ = &canvas->transform();
    }

    // A UI object on the canvas at `position` (canvas units from the centre) with a rectangle.
    RectTransform* MakeElement(const std::string& name, const glm::vec2& position, const glm::vec2& size) {
        GameObject* object = GameObject::Create(name, canvas_);
        object->transform().SetLocalPosition({position, 0.0f});
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }

    glm::vec2 ScreenOfLocal(const Transform& element, const glm::vec2& local) const {
        return glm::vec2(camera_->WorldToScreenPoint(element.TransformPoint({local, 0.0f})));
    }

    Camera* camera_ = nullptr;
    Transform* canvas_ = nullptr;
};

// Middle of the space between the two words of a one-line "a b", at the height of the strike bar
// (where a bar would be, for a label without one).
glm::vec2 GapAtStrikeHeight(const Label& label, const Label& struck) {
    const LabelLayout layout = label.Layout();
    const LabelGlyph& space = layout.lines.at(0).glyphs.at(1);
    const LabelLayout struckLayout = struck.Layout();
    const LabelStrike& bar = struckLayout.lines.at(0).strikes.at(0);
    return {space.penX + 0.5f * space.advance, 0.5f * (bar.min.y + bar.max.y)};
}

}  // namespace

TEST_F(RenderUiTest, StruckLabelHasALineThroughItsText) {
    Label* labels[2] = {};
    const char* texts[2] = {"<s>a b</s>", "a b"};
    for (int i = 0; i < 2; ++i) {
        RectTransform* rect = MakeElement(texts[i], {0.0f, i == 0 ? 300.0f : -300.0f}, {900.0f, 400.0f});
        labels[i] = rect->gameObject().AddComponent<Label>();
        labels[i]->SetText(texts[i]);
        labels[i]->SetFontSize(300.0f);
        labels[i]->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
        labels[i]->SetHorizontalAlignment(HorizontalAlignment::Center);
        labels[i]->SetVerticalAlignment(VerticalAlignment::Middle);
        ASSERT_TRUE(labels[i]->Font()->Loaded());
    }
    const Frame frame = Render();

    // Both labels show their letters.
    for (Label* label : labels) {
        const LabelLayout layout = label->Layout();
        const LabelGlyph& a = layout.lines.at(0).glyphs.at(0);
        const glm::vec2 low = ScreenOfLocal(label->transform(), a.min);
        const glm::vec2 high = ScreenOfLocal(label->transform(), a.max);
        EXPECT_GT(frame.CountNotBackdrop(static_cast<int>(low.x), static_cast<int>(low.y),
                                         static_cast<int>(high.x) + 1, static_cast<int>(high.y) + 1),
                  20)
            << label->Text();
    }
    // Across the gap between the words only the struck label has ink: its bar.
    const glm::vec2 gap = GapAtStrikeHeight(*labels[0], *labels[0]);
    const Rgba struckGap = frame.At(ScreenOfLocal(labels[0]->transform(), gap));
    EXPECT_TRUE(Near(struckGap, Rgba(26, 26, 26, 255), 30)) << Str(struckGap);
    const glm::vec2 plainGap = GapAtStrikeHeight(*labels[1], *labels[0]);
    EXPECT_TRUE(Near(frame.At(ScreenOfLocal(labels[1]->transform(), plainGap)), Backdrop()));
    // Just above the bar the struck gap is clear again: a line, not a filled box.
    const LabelLayout struckLayout = labels[0]->Layout();
    const LabelStrike& bar = struckLayout.lines.at(0).strikes.at(0);
    const glm::vec2 above(gap.x, bar.max.y + 3.0f * (bar.max.y - bar.min.y));
    EXPECT_TRUE(Near(frame.At(ScreenOfLocal(labels[0]->transform(), above)), Backdrop()));
}

TEST_F(RenderUiTest, RadialImageArcGrowsWithItsFillAmount) {
    RectTransform* rect = MakeElement("Countdown", {0.0f, 0.0f}, {800.0f, 800.0f});
    auto* ring = rect->gameObject().AddComponent<Image>();
    ring->SetColor({0.9f, 0.2f, 0.1f, 1.0f});
    ring->SetFillMethod(FillMethod::Radial360);

    const glm::vec2 low = ScreenOfLocal(rect->transform(), {-400.0f, -400.0f});
    const glm::vec2 high = ScreenOfLocal(rect->transform(), {400.0f, 400.0f});
    const int x0 = static_cast<int>(low.x) - 2;
    const int y0 = static_cast<int>(low.y) - 2;
    const int x1 = static_cast<int>(high.x) + 3;
    const int y1 = static_cast<int>(high.y) + 3;
    auto filledFraction = [&](float amount) {
        ring->SetFillAmount(amount);
        const Frame frame = Render();
        EXPECT_EQ(frame.CountNotBackdrop(), frame.CountNotBackdrop(x0, y0, x1, y1))
            << "drawn outside its rectangle";
        return static_cast<float>(frame.CountNotBackdrop(x0, y0, x1, y1)) /
               static_cast<float>((high.x - low.x) * (high.y - low.y));
    };

    EXPECT_EQ(filledFraction(0.0f), 0.0f);
    float previous = 0.0f;
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const float fraction = filledFraction(amount);
        EXPECT_GT(fraction, previous) << amount;
        // On a square the swept sectors from the top cover exactly these shares.
        EXPECT_NEAR(fraction, amount, 0.02f) << amount;
        previous = fraction;
    }

    // A quarter sweeps clockwise from the top: the top-right quadrant, not the top-left one.
    ring->SetFillAmount(0.25f);
    const Frame quarter = Render();
    EXPECT_FALSE(Near(quarter.At(ScreenOfLocal(rect->transform(), {200.0f, 200.0f})), Backdrop()));
    EXPECT_TRUE(Near(quarter.At(ScreenOfLocal(rect->transform(), {-200.0f, 200.0f})), Backdrop()));
}
