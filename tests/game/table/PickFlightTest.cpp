/*
 * Plays a level of eight ordered headphones and follows picked products from the chooser to the
 * table. The checks cover where the flight starts, that the body stays kinematic until it ends,
 * where the product comes to rest, and how an undo or a press cuts in. The fixture starts the
 * level and lets the panel unfold; each test then picks and steps the time itself. Screen points
 * serve for what the player sees, world x and z for distances on the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/frame/ActionManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/table/ObjectManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/PackingScene.h"

namespace {
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    // The edges count as inside, so a point exactly on the border of a button counts as covered by
    // it.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Eight headphones in four colours: seven picks leave the level in its choosing phase, in the first
// camera view, with the panel open.
class PickFlight : public PackingScene {
protected:
    void SetUp() override {
        PackingScene::SetUp();
        StartLevel({Order("Blue", "HeadPhone", 2), Order("Green", "HeadPhone", 2),
                    Order("Orange", "HeadPhone", 2), Order("Yellow", "HeadPhone", 2)});
        RunSeconds(0.5f);  // the panel has unfolded
    }

    // The rectangle a UI element covers on the screen.
    static ScreenRect OnScreen(const RectTransform& rect) {
        const Camera* ortho = ObjectManager::Instance()->OrthoCamera();
        // Starts inside out, so the first corner replaces both limits. Corners (10, 20) and (110,
        // 60) end as min (10, 20) and max (110, 60), whatever order they come in.
        ScreenRect out{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const glm::vec3& corner : rect.GetWorldCorners()) {
            const glm::vec2 p(ortho->WorldToScreenPoint(corner));
            out.min = glm::min(out.min, p);
            out.max = glm::max(out.max, p);
        }
        return out;
    }
    // The result is dereferenced unchecked: the object must carry a RectTransform.
    static const RectTransform& RectOf(const Ref<GameObject>& object) {
        return *object->GetComponent<RectTransform>();
    }
    // Gives the first match, or null when nothing has that name, so a caller asserts on it before
    // use.
    static const RectTransform* Named(const char* name) {
        for (RectTransform* rect : SceneManager::ActiveScene().FindObjectsOfType<RectTransform>())
            if (rect->gameObject().Name() == name) return rect;
        return nullptr;
    }
    // The colour's enum value is the index into the list. A products group must be active, as its
    // pointer is used unchecked.
    static const ProductChoiser* ShownChooser(LevelOrderColorType color) {
        const ProductsGroup* group = ActionManager::ActiveProductsGroup.Invoke();
        return group->productsChoiserList[static_cast<size_t>(color)].Get();
    }
};

// Taken in turn with i % 4: seven picks give two each of blue, green and orange and one yellow,
// one short of the full order.
constexpr std::array<LevelOrderColorType, 4> COLOURS = {LevelOrderColorType::Blue, LevelOrderColorType::Green,
                                                        LevelOrderColorType::Orange,
                                                        LevelOrderColorType::Yellow};
}  // namespace

TEST_F(PickFlight, APickStartsAtItsChooserAndLandsOnTheTableInView) {
    const ProductChoiser* chooser = ShownChooser(LevelOrderColorType::Green);
    ASSERT_NE(chooser, nullptr);
    // Read before the pick, so the expected start does not depend on what picking does to the
    // chooser.
    const glm::vec2 chooserOnScreen(
        ObjectManager::Instance()->OrthoCamera()->WorldToScreenPoint(chooser->transform().Position()));
    GameProduct* product = Pick(ProductType::HeadPhone, LevelOrderColorType::Green);
    ASSERT_NE(product, nullptr);
    EXPECT_LT(glm::distance(ScreenOf(product->transform().Position()), chooserOnScreen), 1.0f)
        << "the flight starts in front of the chooser";

    // On the way it is held still and cannot count anywhere.
    RunSeconds(0.5f * GameProduct::FLIGHT_SECONDS);
    EXPECT_TRUE(product->Flying());
    EXPECT_TRUE(product->productBody->IsKinematic());
    EXPECT_GT(product->transform().Position().y, product->landing.y);

    // The second half of the flight, plus a second for the body, no longer kinematic, to settle.
    RunSeconds(0.5f * GameProduct::FLIGHT_SECONDS + 1.0f);
    EXPECT_FALSE(product->Flying());
    EXPECT_FALSE(product->productBody->IsKinematic());
    EXPECT_TRUE(product->IsResting()) << "the physics settles it on the table";
    const glm::vec3 at = product->transform().Position();
    // Height is left out here and checked on its own below; the slack allows for a small shift
    // while settling.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(product->landing.x, product->landing.z)), 0.15f);
    EXPECT_LT(at.y, 0.3f);
}

TEST_F(PickFlight, PicksSpreadOverDistinctSpotsThePanelDoesNotHide) {
    const ScreenRect panel = OnScreen(RectOf(CanvasManager::Instance()->productionPanel));
    const ScreenRect undo = OnScreen(RectOf(CanvasManager::Instance()->undoButton));
    const RectTransform* ordersRect = Named("Orders Background");
    ASSERT_NE(ordersRect, nullptr);
    const ScreenRect orders = OnScreen(*ordersRect);
    // With a folded panel the later check against panel.max.y would pass almost anywhere and prove
    // little.
    ASSERT_GT(panel.max.y, 0.2f * static_cast<float>(Screen::Height())) << "the panel must be open";

    std::vector<GameProduct*> picked;
    for (int i = 0; i < 7; ++i) picked.push_back(Pick(ProductType::HeadPhone, COLOURS[i % 4]));
    RunSeconds(1.5f);

    const ScreenRect screen{glm::vec2(0.0f), glm::vec2(Screen::Width(), Screen::Height())};
    for (size_t i = 0; i < picked.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 at = picked[i]->transform().Position();
        EXPECT_TRUE(picked[i]->IsResting());
        EXPECT_LT(at.y, 0.3f) << "lies on the table";
        // Only the product's position is projected, not its outline, so a product may still
        // overlap an element by its edge.
        const glm::vec2 seen = ScreenOf(at);
        EXPECT_TRUE(screen.Contains(seen));
        EXPECT_GT(seen.y, panel.max.y) << "hidden behind the production panel";
        EXPECT_FALSE(undo.Contains(seen)) << "hidden behind the undo button";
        EXPECT_FALSE(orders.Contains(seen)) << "hidden behind the order list";
        // Looks back at earlier picks only, so each pair is compared once: 21 pairs for seven
        // picks.
        for (size_t j = 0; j < i; ++j) {
            const glm::vec3 other = picked[j]->transform().Position();
            EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(other.x, other.z)), 0.4f)
                << "lies on pick " << j;
        }
    }
}

TEST_F(PickFlight, AnUndonePickFreesItsSpotForTheNext) {
    GameProduct* first = Pick(ProductType::HeadPhone, LevelOrderColorType::Blue);
    Pick(ProductType::HeadPhone, LevelOrderColorType::Green);
    RunSeconds(1.0f);
    const int firstSpot = first->tableSpot;
    ASSERT_TRUE(manager->RemoveProduct(ProductType::HeadPhone, LevelOrderColorType::Blue));
    RunSeconds(0.5f);
    // Green still holds its own spot and yellow differs from the undone blue, so a match shows
    // that the freed spot itself is given out again, whatever the colour.
    GameProduct* again = Pick(ProductType::HeadPhone, LevelOrderColorType::Yellow);
    EXPECT_EQ(again->tableSpot, firstSpot);
}

TEST_F(PickFlight, APressDuringTheFlightTakesTheProductAtItsLandingPlace) {
    GameProduct* product = Pick(ProductType::HeadPhone, LevelOrderColorType::Orange);
    RunSeconds(0.2f);  // its body is known from 0.1 s on
    // If the flight were already over, the press below would test an ordinary drag.
    ASSERT_TRUE(product->Flying());
    product->dragable->OnPointerDown();
    EXPECT_TRUE(product->dragable->CanDrag());
    // Frames run before the flag is read, so the flight need not end inside OnPointerDown itself.
    RunFrames(2);
    EXPECT_FALSE(product->Flying());
    product->dragable->OnPointerUp();
    RunSeconds(1.0f);
    EXPECT_FALSE(product->productBody->IsKinematic()) << "let go, it falls and rests like any other";
    EXPECT_TRUE(product->IsResting());
}
