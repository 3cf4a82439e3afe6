// Keys, time, language and the game's random numbers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/win_api.h"

namespace {

TEST(Keys, HeldStateIsSeenOnlyWhileTheKeyIsDown) {
    headless::Reset();
    headless::PressKey(VK_LEFT, 10);
    headless::ReleaseKey(VK_LEFT, 20);
    headless::TapKey(VK_SPACE, 12, 0);  // pressed and released between two polls
    EXPECT_EQ(GetAsyncKeyState(VK_LEFT), 0);
    headless::AdvanceClock(15);
    // A key that is down sets the top bit of the 16-bit result, which makes it negative. The
    // second call must agree: asking does not use up the state.
    EXPECT_LT(GetAsyncKeyState(VK_LEFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_LEFT), 0);
    // Windows may set the lowest bit for a key pressed since the last call; here the result must
    // be plain 0.
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
    headless::AdvanceClock(10);
    EXPECT_EQ(GetAsyncKeyState(VK_LEFT), 0);
    // A code beyond the 256 virtual keys counts as not pressed.
    EXPECT_EQ(GetAsyncKeyState(0x1FF), 0);
}

TEST(Time, ABusyWaitOnTheClockEndsAndTakesTheTimeItWaitsFor) {
    headless::Reset();
    // Nothing in the loop below moves the clock except the polling itself, so timeGetTime has to
    // advance it or the wait would never end.
    const DWORD start = timeGetTime();
    int polls = 0;
    while (timeGetTime() - start < 25) ++polls;
    EXPECT_EQ(headless::Now(), 25u);
    // More polls than milliseconds: a single poll must take less than one.
    EXPECT_GT(polls, 25);
}

TEST(Time, RepeatedShortWaitsTakeNoLongerThanAsked) {
    headless::Reset();
    DWORD t = timeGetTime();
    for (int column = 0; column < 100; ++column) {
        while (timeGetTime() - t < 2) {
        }
        // This extra reading must not cost time of its own, or the error would add up over the
        // hundred waits and the total would pass 200.
        t = timeGetTime();
    }
    EXPECT_EQ(headless::Now(), 200u);
}

TEST(Time, ABusyWaitOnAKeyEndsWhenTheKeyIsReleased) {
    headless::Reset();
    headless::PressKey(VK_RETURN, 0);
    headless::ReleaseKey(VK_RETURN, 300);
    // Lets the press arrive first; otherwise the loop could see the key up and end at once.
    headless::AdvanceClock(1);
    while (GetAsyncKeyState(VK_RETURN) < 0 || GetAsyncKeyState(VK_SPACE) < 0) {
    }
    EXPECT_GE(headless::Now(), 300u);
    // At most one millisecond past the release, so the polls cannot take large steps.
    EXPECT_LE(headless::Now(), 301u);
}

TEST(Language, GermanLocalesOnlyGiveGerman) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LANGID expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty value counts as unset, as the
    // last case shows. The region after de does not matter, and without any setting the answer is
    // English, 0x0409.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", 0x0407}, {nullptr, nullptr, "de_AT", 0x0407},
        {nullptr, nullptr, "de_CH.UTF-8", 0x0407}, {nullptr, nullptr, "en_GB.UTF-8", 0x0409},
        {nullptr, nullptr, "fr_FR", 0x0409},       {nullptr, nullptr, "C", 0x0409},
        {nullptr, nullptr, nullptr, 0x0409},       {"en_US", nullptr, "de_DE", 0x0409},
        {nullptr, "de_LU", "en_US", 0x0407},       {"", "", "de_LI", 0x0407},
    };
    for (const Case& c : cases) {
        // A null value removes the variable. Each case sets or removes all three, so nothing
        // carries over from the case before.
        auto set = [](const char* name, const char* value) {
            value ? setenv(name, value, 1) : unsetenv(name);
        };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(GetUserDefaultLangID(), c.expected) << (c.lang ? c.lang : "-");
    }
}

TEST(Random, SeedReplaysTheKnownFifteenBitSequence) {
    SeedRandom(1);
    // The well-known start of the Microsoft C library's rand() after srand(1).
    EXPECT_EQ(Random15(), 41);
    EXPECT_EQ(Random15(), 18467);
    EXPECT_EQ(Random15(), 6334);
    EXPECT_EQ(Random15(), 26500);
    SeedRandom(12345);
    const int first = Random15();
    SeedRandom(12345);
    EXPECT_EQ(Random15(), first);
    for (int i = 0; i < 1000; ++i) {
        const int r = Random15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

// A reset leaves nothing of what ran before: an idle loop's grown waits, the
// random sequence, a pending message.
TEST(Reset, ReturnsThePlatformToItsStateAtProgramStart) {
    headless::Reset();
    MSG msg;
    // Each pass finds no message and waits, longer as the screen stays still; twenty waits of the
    // first length would not reach 100 ms.
    for (int pass = 0; pass < 20; ++pass) PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    ASSERT_GT(headless::Now(), 100u);  // a still screen's waits grew long
    SeedRandom(12345);
    PostQuitMessage(0);
    headless::Reset();
    // Checks that the quit message is gone and is also the first idle pass, whose wait the next
    // line measures.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_LE(headless::Now(), 2u);  // the first idle wait is short again
    EXPECT_EQ(Random15(), 41);       // as after srand(1)
}

}  // namespace
