// The large text size in the real scene: the order list and the tab captions grow and stay inside
// their panels, for every level's orders, on a narrow and a common phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/persistence/PrefManager.h"
#include "game/production/ColourSymbols.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/TextTypewriter.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TextSize.h"
#include "game/screen/TutorialController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameTest.h"

namespace {
// Bounds grown point by point. It starts inside out, so the first Add sets both corners and a box
// that was given no point stays Empty.
struct Box2 {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    bool Empty() const { return min.x > max.x; }
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The slack of half a canvas unit absorbs rounding in the transforms. An empty box passes this
    // test against any real panel, because its min lies far above and its max far below; that is
    // why the order list's ink is checked with Empty first.
    bool Inside(const Box2& outer, float slack = 0.5f) const {
        return min.x >= outer.min.x - slack && min.y >= outer.min.y - slack && max.x <= outer.max.x + slack &&
               max.y <= outer.max.y + slack;
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10
    // to 20 are apart, 0 to 10 and 9 to 20 are not.
    bool Overlaps(const Box2& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

std::string Str(const Box2& box) {
    return "(" + std::to_string(box.min.x) + ", " + std::to_string(box.min.y) + ") - (" +
           std::to_string(box.max.x) + ", " + std::to_string(box.max.y) + ")";
}

// The label's ink, in the local space of `frame` (canvas units).
Box2 InkIn(const Label& label, const Transform& frame) {
    Box2 box;
    for (const LabelLine& line : label.Layout().lines) {
        for (const LabelGlyph& glyph : line.glyphs) {
            // A glyph without extent draws nothing, and its position would stretch the box beyond
            // the visible ink.
            if (glyph.min == glyph.max) continue;
            // Two opposite corners are enough as long as label and frame are not turned against
            // each other. The way through world space brings in the scale and offset of every
            // transform between them.
            for (const glm::vec2 corner : {glyph.min, glyph.max}) {
                const glm::vec3 world = label.transform().TransformPoint({corner.x, corner.y, 0.0f});
                box.Add(glm::vec2(frame.InverseTransformPoint(world)));
            }
        }
    }
    return box;
}

// The rectangle in the transform's own space, where the pivot is the origin: a size of 100 x 40
// with its pivot at (0.5, 0.5) gives (-50, -20) to (50, 20). Without a RectTransform the box stays
// empty, and no ink counts as inside it.
Box2 RectOf(const Transform& transform) {
    const auto* rect = transform.gameObject().GetComponent<RectTransform>();
    Box2 box;
    if (rect == nullptr) return box;
    box.min = -rect->Pivot() * rect->SizeDelta();
    box.max = box.min + rect->SizeDelta();
    return box;
}

class LargeText : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
    }
    // The phone sizes set by a test must not carry over into the next one, so the default size
    // goes back here.
    void TearDown() override {
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        GameTest::TearDown();
    }

    // Level `level` at the step, typed out with the production panel open.
    void Play(int level, int32_t step, bool symbols = false) {
        // Runs many times within one test, so each call first drops the scene and the action
        // subscriptions of the level before.
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        PrefManager::SetLevel(level);
        // With the tutorial finished, the level plays without its guide. All the preferences are
        // stored before LoadMain, so the scene finds them when it starts.
        PrefManager::ChangeTutorialIndex(static_cast<int32_t>(TutorialStep::Finished));
        TextSize::Store(step);
        ColourSymbols::Store(symbols);
        LoadMain();
        CanvasManager* canvas = SceneManager::ActiveScene().FindObjectOfType<CanvasManager>();
        ASSERT_NE(canvas, nullptr);
        // The panel opens after a stretch of play whose length depends on the level. The limit of
        // 1200 frames turns a panel that never opens into a failure below instead of an endless
        // loop.
        for (int frame = 0; frame < 1200 && !canvas->productionPanel->ActiveSelf(); ++frame) RunFrames(1);
        ASSERT_TRUE(canvas->productionPanel->ActiveSelf());
        RunSeconds(1.0f);  // the panel has unfolded
    }

    // Looked up afresh on each call, because Play replaces the scene. Across two calls of Play the
    // tests keep copied numbers, not this reference.
    static TextTypewriter& OrderList() {
        return *SceneManager::ActiveScene().FindObjectOfType<TextTypewriter>();
    }
    static std::vector<ProductsActiveButton*> Tabs() {
        return SceneManager::ActiveScene().FindObjectsOfType<ProductsActiveButton>(true);
    }

    // Counts upward from level 1 and stops at the first missing file: with levels 1, 2, 3 and 5
    // the answer is 3.
    static int LevelCount() {
        int count = 0;
        while (std::filesystem::exists(std::filesystem::path(PACKLINE_ASSETS_DIR) / "Levels" /
                                       ("Level " + std::to_string(count + 1) + ".json")))
            ++count;
        return count;
    }
};

TEST_F(LargeText, NothingLeavesItsPanelForAnyLevelOnANarrowOrACommonPhone) {
    const int levels = LevelCount();
    ASSERT_GT(levels, 0);
    for (const glm::ivec2 screen : {glm::ivec2(360, 780), glm::ivec2(540, 960)}) {
        Screen::SetSize(screen.x, screen.y);
        // Each text size with and without the colour symbols, which make every line longer.
        const struct {
            int32_t step;
            bool symbols;
        } texts[] = {{TextSize::NORMAL, false},
                     {TextSize::NORMAL, true},
                     {TextSize::LARGE, false},
                     {TextSize::LARGE, true}};
        for (const auto& text : texts) {
            for (int level = 1; level <= levels; ++level) {
                SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(screen.x) + " x " +
                             std::to_string(screen.y) + ", text size " + std::to_string(text.step) +
                             (text.symbols ? ", colour symbols" : ""));
                Play(level, text.step, text.symbols);
                TextTypewriter& list = OrderList();
                const Label& label = *list.textComponent;
                // Ink measured while the text is still being typed would be too small and could
                // pass wrongly.
                ASSERT_EQ(label.Text(), list.fullText);
                const Transform& background = *list.orderBackground;
                const Box2 ink = InkIn(label, background);
                ASSERT_FALSE(ink.Empty());
                EXPECT_TRUE(ink.Inside(RectOf(background))) << Str(ink) << " in " << Str(RectOf(background));
                // Every order on a line of its own: none is broken in two (the text ends in a line break).
                const auto& lines = label.Layout().lines;
                // An order that wraps adds a line with glyphs: three orders with one broken in two
                // count four and fail.
                EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                        [](const LabelLine& line) { return !line.glyphs.empty(); }),
                          static_cast<std::ptrdiff_t>(list.orders.size()));
                // The panel stays on the screen.
                const Box2 canvas = RectOf(*background.Parent()->Parent());
                // The background's grandparent serves as the canvas. The ink is measured again in
                // its space, since a panel can hold its text and still hang over the edge of the
                // screen.
                EXPECT_TRUE(InkIn(label, *background.Parent()->Parent()).Inside(canvas));

                std::vector<Box2> captions;
                for (ProductsActiveButton* tab : Tabs()) {
                    const Label& caption = *tab->groupNameText;
                    const Box2 captionInk = InkIn(caption, tab->transform());
                    SCOPED_TRACE(caption.Text());
                    // Inside its tab's height and no wider than the tab's slot in the row.
                    Box2 slot = RectOf(tab->transform());
                    slot.min.x -= 7.5f;
                    slot.max.x += 7.5f;
                    EXPECT_TRUE(captionInk.Inside(slot)) << Str(captionInk) << " in " << Str(slot);
                    // The tabs each have a local space of their own, so captions can be compared
                    // with each other only once they are measured in the canvas's space.
                    captions.push_back(InkIn(caption, *background.Parent()->Parent()));
                }
                for (size_t i = 0; i < captions.size(); ++i)
                    for (size_t j = i + 1; j < captions.size(); ++j)
                        EXPECT_FALSE(captions[i].Overlaps(captions[j]));
            }
        }
    }
}

TEST_F(LargeText, TheLargeStepGrowsTheOrderListAndTheCaptionsThatHaveRoom) {
    Play(2, TextSize::NORMAL);
    const float listNormal = OrderList().textComponent->FontSize();
    std::vector<float> captionsNormal;
    for (ProductsActiveButton* tab : Tabs()) captionsNormal.push_back(tab->groupNameText->FontSize());

    Play(2, TextSize::LARGE);
    // A normal size of 20 must become more than 24.
    EXPECT_GT(OrderList().textComponent->FontSize(), 1.2f * listNormal);
    const std::vector<ProductsActiveButton*> tabs = Tabs();
    ASSERT_EQ(tabs.size(), captionsNormal.size());
    int grown = 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_GE(tabs[i]->groupNameText->FontSize(), captionsNormal[i]);
        // No caption may shrink, but only growth by more than a tenth counts as grown.
        if (tabs[i]->groupNameText->FontSize() > 1.1f * captionsNormal[i]) ++grown;
    }
    // The prices of the locked tabs have room to grow; long names may not.
    EXPECT_GE(grown, static_cast<int>(tabs.size()) / 2);
}

TEST_F(LargeText, AChangeOfTheStepShowsAtOnceAndTurnsBack) {
    Play(2, TextSize::NORMAL);
    // Play is called once here, so this reference stays good through both changes of the step: the
    // running scene has to take them up without being loaded again.
    Label& list = *OrderList().textComponent;
    const float normal = list.FontSize();
    const glm::vec2 background =
        OrderList().orderBackground->gameObject().GetComponent<RectTransform>()->SizeDelta();
    TextSize::Store(TextSize::LARGE);
    RunFrames(1);
    EXPECT_GT(list.FontSize(), normal);
    TextSize::Store(TextSize::NORMAL);
    RunFrames(1);
    // Compared exactly, so a size that comes back with a rounding error left from growing and
    // shrinking fails too.
    EXPECT_EQ(list.FontSize(), normal);
    EXPECT_EQ(OrderList().orderBackground->gameObject().GetComponent<RectTransform>()->SizeDelta(),
              background);
}
}  // namespace
