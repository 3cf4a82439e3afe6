// Through the real main loop, the game's frames keep their 25 ms pace,
// however long the loop sleeps between them, and however late it wakes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/main_loop.h"
#include "engine/display/surfaces.h"
#include "game/game_frame.h"
#include "game/playfield.h"
#include "shared/app_state.h"
#include "support/display_fixture.h"

namespace {

std::vector<DWORD> frameTimes;
std::int32_t lastCounted = -1;

void RecordFrames() {
    GameFrame();
    if (FrameCounter != lastCounted) {
        lastCounted = FrameCounter;
        frameTimes.push_back(headless::Now());
    }
}

DWORD gameStart = 0;

// Plays level 1 untouched for the given time; returns when each frame ran.
std::vector<DWORD> PlayFrames(DWORD untilMs) {
    SeedRandom(3);
    StartNewGame();
    gameStart = LastFrameTime;
    frameTimes.clear();
    lastCounted = FrameCounter;
    ScreenHandler = RecordFrames;
    headless::CloseWindow(untilMs);
    RunMessageLoop();
    return frameTimes;
}

TEST(LoopPacing, FramesRunEvery25MillisecondsThroughTheMainLoop) {
    HeadlessDisplay display;
    const std::vector<DWORD> frames = PlayFrames(3000);
    ASSERT_GE(frames.size(), 100u);
    int late = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) late += frames[i] - frames[i - 1] != 25;
    EXPECT_EQ(late, 0);
}

// Sleeps that end late, by the number of the sleep, and how late that
// makes a frame at most.
struct LateWakeUps {
    const char* name;
    std::function<DWORD(int sleep)> lateMs;
    DWORD frameLateBelowMs;
};

// A frame that a late wake-up delays runs at most that late after its
// time on the 25 ms grid from the game's start, and the frames after it
// are back on the grid: lateness never adds up, and no frame is lost.
TEST(LoopPacing, LateWakeUpsDelayOnlyTheFrameTheyHit) {
    const LateWakeUps cases[] = {
        {"every third sleep 20 ms late", [](int sleep) { return sleep % 3 == 0 ? 20u : 0u; }, 25},
        {"runs of two sleeps 20 ms late", [](int sleep) { return sleep % 8 < 2 ? 20u : 0u; }, 25},
        {"every sleep 1 to 24 ms late", [](int sleep) { return 1u + (sleep * 7u) % 24u; }, 25},
        {"every fifth sleep 90 ms late", [](int sleep) { return sleep % 5 == 0 ? 90u : 0u; }, 100},
    };
    for (const LateWakeUps& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDisplay display;
        int sleeps = 0;
        headless::SetLateWakeUps([&] { return c.lateMs(++sleeps); });
        const std::vector<DWORD> frames = PlayFrames(4000);
        ASSERT_GE(frames.size(), (4000 - gameStart) / 25 - 4);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const DWORD onGrid = gameStart + 25 * static_cast<DWORD>(i + 1);
            ASSERT_GE(frames[i], onGrid) << "frame " << i;
            ASSERT_LT(frames[i] - onGrid, c.frameLateBelowMs) << "frame " << i;
        }
    }
}

// After a stall of more than a frame the frames go on at 25 ms from the
// late one: no burst makes up for the time lost.
TEST(LoopPacing, AStallRestartsThePaceWithoutABurst) {
    HeadlessDisplay display;
    int sleeps = 0;
    headless::SetLateWakeUps([&] { return ++sleeps == 40 ? 300u : 0u; });
    const std::vector<DWORD> frames = PlayFrames(3000);
    ASSERT_GE(frames.size(), 100u);
    int stalls = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const DWORD interval = frames[i] - frames[i - 1];
        if (interval > 25) {
            ++stalls;
            EXPECT_GE(interval, 300u);
        } else {
            EXPECT_EQ(interval, 25u) << "frame " << i;
        }
    }
    EXPECT_EQ(stalls, 1);
}

std::vector<DWORD> quickFrames;
DWORD quickDue = 0;

// A screen with frames every 5 ms, each one drawn.
void QuickFrames() {
    const DWORD now = timeGetTime();
    if (static_cast<std::int32_t>(now - quickDue) < 0) return;
    quickDue += 5;
    ClearBackBuffer(quickFrames.size() % 2 ? 0 : 0xFFFF);
    PresentFrame();
    quickFrames.push_back(headless::Now());
}

// Frames sooner than the 25 ms grid keep their pace while a finer timer is
// asked for; without one the loop sleeps to the grid and they fall behind.
// Begins and ends pair up, for periods of 1 to 25 ms.
TEST(LoopPacing, AFinerTimerKeepsFramesFasterThanTheGridOnTime) {
    for (const bool finer : {true, false}) {
        HeadlessDisplay display;
        if (finer) {
            EXPECT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
        }
        quickFrames.clear();
        quickDue = timeGetTime();
        ScreenHandler = QuickFrames;
        headless::CloseWindow(1000);
        RunMessageLoop();
        int late = 0;
        // From the second frame on: the first runs when the loop first comes round.
        for (std::size_t i = 2; i < quickFrames.size(); ++i)
            late += quickFrames[i] - quickFrames[i - 1] != 5;
        if (finer) {
            EXPECT_EQ(late, 0);
            EXPECT_GE(quickFrames.size(), 195u);
            EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
        } else {
            EXPECT_GT(late, 20) << "the grid's sleeps hold them up";
        }
    }
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOCANDO) << "ended but not begun";
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    EXPECT_EQ(timeBeginPeriod(26), TIMERR_NOCANDO);
}

}  // namespace
