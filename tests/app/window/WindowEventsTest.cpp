// The window's events as the game's pointer sees them. Events are pushed into SDL's queue the way
// the window system would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/PointerMapping.h"
#include "platform/input/Pointer.h"
#include "tests/support/RenderFixture.h"

using namespace rendertest;

namespace {

// Feeds made-up SDL events to the real window and reads the result from the static Pointer. Tests
// push events first, then call Step, which handles them and moves the pointer on by one frame.
class RenderWindowEventsTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or failure in the base class only ends its own SetUp, so it is checked here
        // before the window is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // The loop below drains events the window system has already queued, such as a stray
        // press, until no transition is pending; the second reset then clears what they left in
        // the pointer.
        Pointer::Reset();
        while (TheWindow().PumpEvents() && Pointer::HasPendingTransition()) Pointer::Advance();
        Pointer::Reset();
    }
    void TearDown() override {
        Pointer::Reset();
        RenderFixture::TearDown();
    }

    // SDL copies a pushed event into its queue, so a local one will do. The default id stands for
    // an ordinary mouse; SDL_TOUCH_MOUSEID marks a press that SDL made up from a touch.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // Finger positions are fractions of the window from 0 to 1, unlike the mouse's, which are
    // window points.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    glm::vec2 MouseAt(int x, int y) const {
        // The expected place is worked out from the window's actual sizes, so it also holds where
        // a point is more than one pixel.
        return MouseToScreen(static_cast<float>(x), static_cast<float>(y), TheWindow().WindowSize(),
                             TheWindow().DrawableSize());
    }
    // One frame's pointer step after the window's events.
    static void Step() {
        // Pumping has to come first: Advance turns the transitions it delivered into this frame's
        // button state.
        ASSERT_TRUE(TheWindow().PumpEvents());
        Pointer::Advance();
    }
};

}  // namespace

TEST_F(RenderWindowEventsTest, MousePressesArriveBottomUpAndTouchCopiesAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Step();
    EXPECT_TRUE(Pointer::GetButtonDown());
    EXPECT_EQ(Pointer::Position(), MouseAt(10, 20));
    EXPECT_GT(Pointer::Position().y,
              static_cast<float>(TheWindow().DrawableSize().y) / 2.0f);  // near the top

    // SDL's mouse copy of a touch must not end the mouse's press.
    Mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID);
    Step();
    EXPECT_TRUE(Pointer::GetButton());

    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    Step();
    EXPECT_TRUE(Pointer::GetButtonUp());
    // No motion event was sent, so the release itself must carry the new position.
    EXPECT_EQ(Pointer::Position(), MouseAt(30, 40));
}

TEST_F(RenderWindowEventsTest, OnlyTheFirstFingerDrivesThePointer) {
    const glm::ivec2 drawable = TheWindow().DrawableSize();
    // All three events arrive in one pump. The second finger goes down and up after the first, so
    // if it were followed, the pointer would stand at its place.
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    Finger(SDL_FINGERUP, 8, 0.9f, 0.1f);
    Step();
    EXPECT_TRUE(Pointer::GetButtonDown());
    EXPECT_EQ(Pointer::Position(), TouchToScreen(0.25f, 0.75f, drawable));
    // A lift that was wrongly queued might only show in a later frame, so one more step is taken
    // before the press is checked.
    Step();
    EXPECT_TRUE(Pointer::GetButton());  // the second finger's lift did not end the press

    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Step();
    EXPECT_TRUE(Pointer::GetButtonUp());
    EXPECT_EQ(Pointer::Position(), TouchToScreen(0.5f, 0.5f, drawable));

    // With the first finger gone, the next finger down takes over.
    Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
    Step();
    EXPECT_TRUE(Pointer::GetButtonDown());
    Finger(SDL_FINGERUP, 9, 0.1f, 0.1f);
    Step();
    EXPECT_TRUE(Pointer::GetButtonUp());
}

TEST_F(RenderWindowEventsTest, EscapeOrClosingTheWindowQuits) {
    Key(SDLK_SPACE);
    // Any other key press must leave the window running.
    EXPECT_TRUE(TheWindow().PumpEvents());
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(TheWindow().PumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(TheWindow().PumpEvents());
    // The quit is reported by the pump that reads it and is not remembered: with the queue empty
    // again, the next one returns true.
    EXPECT_TRUE(TheWindow().PumpEvents());
}
