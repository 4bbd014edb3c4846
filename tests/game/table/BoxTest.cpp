#include <gtest/gtest.h>

#include <algorithm>

#include "game/table/BoxGeometry.h"
#include "game/table/Dragable.h"
#include "platform/input/ScriptedPointer.h"
#include "tests/support/TableScene.h"

namespace {
// Pixels of the orthographic view, which shows 10 world units over the screen's 960 pixels.
const glm::vec2 SWIPE_START{50.0f, 480.0f};
constexpr float LONG_SWIPE = 450.0f;  // pixels; carries the head past the seal point

// The head's way across the box on the screen, in pixels along screen x (the swipe's direction).
struct TapeTravel {
    float startX = 0.0f;
    float pixels = 0.0f;
};

class BoxFixture : public TableScene {
protected:
    // One ordered ring, picked and dropped into the box; returns once the close clip has ended in
    // BoxClosed (the tape head shows).
    void PackTheOrder() {
        BuildTable({Order("Blue", "Ring", 1)});
        ring = Pick(ProductType::Ring, LevelOrderColorType::Blue);
        RunSeconds(0.5f);
        OpenBox();
        ring->transform().SetPosition(BOX_POSITION + glm::vec3(0.0f, 1.6f, 0.0f));
        for (int frame = 0; frame < 120 && !tapeHead->gameObject().ActiveSelf(); ++frame)
            Engine::Frame(FRAME);
        ASSERT_EQ(manager->inBoxProductCount, 1);
        ASSERT_TRUE(tapeHead->gameObject().ActiveSelf()) << "the close clip never called BoxClosed";
        closedAt = Time::time();
        EXPECT_EQ(tapeHead->LocalPosition(), BoxGeometry::TAPE_START);
    }
    void ReadyToSeal() {
        PackTheOrder();
        while (Time::time() < closedAt + 0.26f) Engine::Frame(FRAME);
        ASSERT_TRUE(box->canTouch);
    }
    float TapeX() const { return tapeHead->LocalPosition().x; }
    TapeTravel Travel() const {
        const Transform& parent = *tapeHead->Parent();
        const float start = ScreenOf(parent.TransformPoint(BoxGeometry::TAPE_START)).x;
        const glm::vec3 end{BoxGeometry::TAPE_END_X, BoxGeometry::TAPE_Y, 0.0f};
        return {start, ScreenOf(parent.TransformPoint(end)).x - start};
    }

    // Runs the script to its end and `extraFrames` more, checking the clamp after every frame;
    // returns the game time of the seal, or a negative number when the box was not sealed.
    float Run(ScriptedPointer& pointer, int extraFrames) {
        float sealedAt = -1.0f;
        auto frame = [&] {
            const bool before = box->canTouch;
            Engine::Frame(FRAME);
            EXPECT_GE(TapeX(), BoxGeometry::TAPE_START_X);
            EXPECT_LE(TapeX(), BoxGeometry::TAPE_END_X);
            if (before && !box->canTouch) {
                EXPECT_LT(sealedAt, 0.0f) << "sealed twice";
                sealedAt = Time::time();
                sealX = TapeX();
            }
        };
        while (!pointer.Done()) frame();
        for (int i = 0; i < extraFrames; ++i) frame();
        return sealedAt;
    }

    GameProduct* ring = nullptr;
    float closedAt = 0.0f;
    float sealX = 0.0f;
};

struct SwipeCase {
    const char* name;
    float share;  // of the head's travel, along screen x; negative is a swipe to the left
    int frames;   // held frames of the move: many is a slow drag, few a quick flick
    bool seals;
};
void PrintTo(const SwipeCase& row, std::ostream* out) {
    *out << row.name;
}

const std::vector<SwipeCase> SWIPES = {
    {"PressWithoutMovement", 0.0f, 12, false},
    {"SlowThirtyPercentSpringsBack", 0.30f, 30, false},
    {"QuickThirtyPercentSpringsBack", 0.30f, 3, false},
    {"SwipeBackwardsStaysAtTheStart", -1.0f, 12, false},
    {"SlowFortyFivePercentCompletes", 0.45f, 30, true},
    {"QuickFortyFivePercentFlickCompletes", 0.45f, 2, true},
    {"WholeWayCompletes", 1.0f, 20, true},
    {"PastTheEndCompletes", 1.5f, 6, true},
};

class TapeSwipe : public BoxFixture, public ::testing::WithParamInterface<SwipeCase> {};
}  // namespace

TEST_P(TapeSwipe, PastFortyPercentTheTapeCompletesItselfBelowItSpringsBack) {
    const SwipeCase& row = GetParam();
    ReadyToSeal();
    const TapeTravel travel = Travel();
    ASSERT_GT(travel.pixels, 50.0f) << "the head's way must be long enough on the screen to swipe along";
    ScriptedPointer pointer;
    if (row.share == 0.0f) {
        pointer.Press(SWIPE_START).Wait(row.frames).Release();
    } else {
        pointer.Drag(SWIPE_START, SWIPE_START + glm::vec2(row.share * travel.pixels, 0.0f), row.frames);
    }
    const float sealedAt = Run(pointer, 60);

    if (row.seals) {
        ASSERT_GE(sealedAt, 0.0f);
        EXPECT_GE(sealX, BoxGeometry::TAPE_SEAL_X);
        return;
    }
    EXPECT_LT(sealedAt, 0.0f);
    EXPECT_TRUE(box->canTouch);
    EXPECT_FLOAT_EQ(TapeX(), BoxGeometry::TAPE_START_X) << "a short swipe springs back to the start";
    EXPECT_EQ(tapeHead->LocalPosition().y, BoxGeometry::TAPE_START.y);
    EXPECT_EQ(tapeHead->LocalPosition().z, BoxGeometry::TAPE_START.z);
    EXPECT_TRUE(orderComplated.empty());
}

INSTANTIATE_TEST_SUITE_P(Box, TapeSwipe, ::testing::ValuesIn(SWIPES),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             return std::string(info.param.name);
                         });

using BoxTest = BoxFixture;

TEST_F(BoxTest, TheTapeHeadStaysUnderTheFingerWhileHeld) {
    ReadyToSeal();
    const TapeTravel travel = Travel();
    ScriptedPointer pointer;
    pointer.Press(SWIPE_START);
    // Out and partly back, held all the while: every frame the head is as far along on the screen as
    // the finger is from where it pressed, with no lag behind it.
    for (const float share : {0.1f, 0.25f, 0.38f, 0.2f, 0.05f}) {
        pointer.MoveTo(SWIPE_START + glm::vec2(share * travel.pixels, 0.0f));
        while (!pointer.Done()) Engine::Frame(FRAME);
        SCOPED_TRACE(share);
        const float headX = ScreenOf(tapeHead->Position()).x;
        EXPECT_NEAR(headX - travel.startX, share * travel.pixels, 0.5f);
    }
    // Held still, it stays.
    const float held = TapeX();
    pointer.Wait(30);
    Run(pointer, 0);
    EXPECT_FLOAT_EQ(TapeX(), held);
    pointer.Release();
    Run(pointer, 60);
    EXPECT_FLOAT_EQ(TapeX(), BoxGeometry::TAPE_START_X);
    EXPECT_TRUE(box->canTouch);
}

TEST_F(BoxTest, ASwipeBeforeAQuarterSecondAfterClosingDoesNothing) {
    PackTheOrder();
    ScriptedPointer pointer;
    pointer.Drag(SWIPE_START, SWIPE_START + glm::vec2(LONG_SWIPE, 0.0f), 8);
    Run(pointer, 0);
    ASSERT_LT(Time::time(), closedAt + 0.25f) << "the swipe outlasted the wait; shorten it";
    EXPECT_FALSE(box->canTouch);
    while (Time::time() < closedAt + 0.3f) Engine::Frame(FRAME);
    EXPECT_TRUE(box->canTouch);
    EXPECT_FLOAT_EQ(TapeX(), BoxGeometry::TAPE_START_X);

    // The same swipe once the wait is over moves the head.
    pointer.Drag(SWIPE_START, SWIPE_START + glm::vec2(60.0f, 0.0f), 8);
    Run(pointer, 5);
    EXPECT_GT(TapeX(), BoxGeometry::TAPE_START_X + 0.1f);
}

TEST_F(BoxTest, TheSealFiresOnceAndOrderComplatedFollowsItBy055Seconds) {
    ReadyToSeal();
    ScriptedPointer pointer;
    pointer.Drag(SWIPE_START, SWIPE_START + glm::vec2(LONG_SWIPE, 0.0f), 12);
    const float sealedAt = Run(pointer, 0);
    ASSERT_GE(sealedAt, 0.0f);
    EXPECT_EQ(trail->transform().Parent(), &box->transform()) << "the drawn strip must stay with the box";

    // Swiping on after the seal changes nothing.
    pointer.Drag(SWIPE_START, SWIPE_START + glm::vec2(-LONG_SWIPE, 0.0f), 12)
        .Drag(SWIPE_START, SWIPE_START + glm::vec2(LONG_SWIPE, 0.0f), 12);
    Run(pointer, 60);
    EXPECT_FALSE(box->canTouch);
    ASSERT_EQ(orderComplated.size(), 1u);
    EXPECT_NEAR(orderComplated[0].time - sealedAt, 0.55f, 1.5f * FRAME);
    EXPECT_FALSE(tapeHead->gameObject().ActiveSelf());
    ASSERT_TRUE(label->gameObject().ActiveSelf());
    EXPECT_EQ(label->LocalScale(), glm::vec3(1.0f)) << "the label pops in to its own scale";
}

TEST_F(BoxTest, TheSealedBoxSlidesToX5WithItsProductsFixedInside) {
    ReadyToSeal();
    ScriptedPointer pointer;
    pointer.Drag(SWIPE_START, SWIPE_START + glm::vec2(LONG_SWIPE, 0.0f), 12);
    Run(pointer, 0);
    while (orderComplated.empty()) {
        Engine::Frame(FRAME);
        ASSERT_LT(Time::time(), 60.0f);
    }
    const glm::vec3 inside = ring->transform().Position() - box->transform().Position();
    RunSeconds(0.8f);

    EXPECT_NEAR(box->transform().Position().x, Box::LEAVE_X, 1e-4f);
    EXPECT_EQ(ring->transform().Parent(), &box->transform());
    EXPECT_EQ(ring->gameObject().GetComponent<Rigidbody>(), nullptr);
    const glm::vec3 nowInside = ring->transform().Position() - box->transform().Position();
    EXPECT_LT(glm::length(nowInside - inside), 1e-3f) << "the product did not ride along";
    EXPECT_FALSE(trail->Enabled());
    EXPECT_TRUE(strip->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(trail->transform().LocalScale().x, BoxGeometry::STRIP_SEALED_SCALE_X);

    // The product has no body any more: a press on it holds nothing.
    ring->dragable->OnPointerDown();
    EXPECT_FALSE(ring->dragable->CanDrag());
}

TEST_F(BoxTest, APressHeldSinceBeforeTheWaitStartsFromWhereThePointerIs) {
    PackTheOrder();
    ScriptedPointer pointer;
    pointer.Press(SWIPE_START).Wait(30).Release();  // down before the wait ends, up well after
    const float sealedAt = Run(pointer, 10);
    ASSERT_GT(Time::time(), closedAt + 0.25f + 10 * FRAME);
    EXPECT_LT(sealedAt, 0.0f) << "a press without movement sealed the box";
    EXPECT_FLOAT_EQ(TapeX(), BoxGeometry::TAPE_START_X);
}

TEST_F(BoxTest, TheSealNeedsTheHeadAtTheSealPoint) {
    ReadyToSeal();
    struct Row {
        float x;
        bool seals;
    };
    // Past the upper bound the head is clamped first, and the clamp still lies beyond the seal point.
    constexpr float SEAL_X = BoxGeometry::TAPE_SEAL_X;
    for (const Row& row : {Row{SEAL_X - 0.03f, false}, Row{SEAL_X - 0.0005f, false}, Row{SEAL_X, true},
                           Row{BoxGeometry::TAPE_END_X + 0.065f, true}}) {
        SCOPED_TRACE(row.x);
        box->canTouch = true;
        tapeHead->SetLocalPosition({row.x, BoxGeometry::TAPE_START.y, BoxGeometry::TAPE_START.z});
        Engine::Frame(FRAME);
        EXPECT_EQ(box->canTouch, !row.seals);
        EXPECT_LE(TapeX(), BoxGeometry::TAPE_END_X);
    }
}

TEST_F(BoxTest, TheBoxSquashesOnceAsItsLastFlapLandsAndSpringsBack) {
    PackTheOrder();  // returns in the frame the close clip ended
    const glm::vec3 own = box->defaultScale;
    EXPECT_LT(box->transform().LocalScale().y, own.y * 0.95f) << "lower";
    EXPECT_GT(box->transform().LocalScale().x, own.x * 1.02f) << "and wider";
    RunSeconds(Box::CLOSE_SQUASH_SECONDS + 0.05f);
    EXPECT_EQ(box->transform().LocalScale(), own);
    RunSeconds(1.0f);
    EXPECT_EQ(box->transform().LocalScale(), own) << "once";
}
