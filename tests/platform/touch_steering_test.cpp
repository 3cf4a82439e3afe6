// A finger steering the player: the arrow toward it along the larger
// distance, held while the finger is and only in play; a tap is Return.
#include <gtest/gtest.h>

#include <vector>

#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/touch_steering.h"
#include "platform/win_api.h"

namespace {

// Touches go in through TouchDown, TouchMove and TouchUp, FollowTouch turns them into keys for the
// time it is given, and KeyHeld or the message queue shows the result. Each test begins with
// headless::Reset, then builds on the state its own earlier calls left. NoteSteeredPoint gives the
// point the finger is compared with and also marks a frame of play, so no arrow is expected before
// it.
const int Arrows[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};

// The arrows held now.
std::vector<int> HeldArrows() {
    std::vector<int> held;
    for (int arrow : Arrows)
        if (KeyHeld(arrow)) held.push_back(arrow);
    return held;
}

TEST(TouchSteering, AHeldFingerHoldsTheArrowTowardItAlongTheLargerDistance) {
    struct Case {
        int x, y;
        std::vector<int> held;
    };
    // Seen from (320, 100), the finger at (600, 40) is 280 right and 60 up, so right wins.
    const Case cases[] = {
        {320, 300, {VK_DOWN}}, {100, 120, {VK_LEFT}}, {600, 40, {VK_RIGHT}},
        {330, 0, {VK_UP}},     {321, 101, {}},  // under the finger: stays
    };
    headless::Reset();
    NoteSteeredPoint(320, 100);
    TouchDown(320, 300, timeGetTime());
    for (const Case& c : cases) {
        TouchMove(c.x, c.y);
        FollowTouch(timeGetTime());
        EXPECT_EQ(HeldArrows(), c.held) << c.x << "," << c.y;
    }
    // The last case left no arrow held, so one is pressed again before the finger lifts.
    TouchMove(320, 300);
    FollowTouch(timeGetTime());
    TouchUp(timeGetTime() + 500);
    FollowTouch(timeGetTime() + 500);
    EXPECT_TRUE(HeldArrows().empty());
}

TEST(TouchSteering, OutsidePlayAFingerHoldsNoArrow) {
    headless::Reset();
    TouchDown(320, 300, timeGetTime());
    FollowTouch(timeGetTime());
    EXPECT_TRUE(HeldArrows().empty());
    NoteSteeredPoint(320, 100);  // a frame of play
    FollowTouch(timeGetTime());
    EXPECT_EQ(HeldArrows(), std::vector<int>{VK_DOWN});
    // The finger is still down here: the arrow goes because no newer frame was noted.
    headless::AdvanceClock(250);  // play has ended
    FollowTouch(timeGetTime());
    EXPECT_TRUE(HeldArrows().empty());
}

TEST(TouchSteering, ATapIsReturnHeldForAMomentAndALongOrMovingTouchIsNot) {
    headless::Reset();
    const DWORD start = timeGetTime();
    TouchDown(200, 200, start);
    TouchUp(start + 100);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_RETURN));
    FollowTouch(start + 150);
    EXPECT_TRUE(KeyHeld(VK_RETURN));
    FollowTouch(start + 200);
    EXPECT_FALSE(KeyHeld(VK_RETURN));

    // The first touch stays put but lasts 900 ms, the second is short but moves 60 pixels.
    for (const auto& [moveX, upAfter] : {std::pair{200, 900}, std::pair{260, 100}}) {
        // Messages left by earlier touches would be mistaken for a new Return.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        TouchDown(200, 200, start);
        TouchMove(moveX, 200);
        TouchUp(start + static_cast<DWORD>(upAfter));
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) << moveX;
        EXPECT_FALSE(KeyHeld(VK_RETURN));
    }
}

}  // namespace
