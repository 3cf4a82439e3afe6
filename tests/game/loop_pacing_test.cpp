// Through the real main loop, the game's frames keep their 25 ms pace,
// however long the loop sleeps between them.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_loop.h"
#include "game/game_frame.h"
#include "game/playfield.h"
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

TEST(LoopPacing, FramesRunEvery25MillisecondsThroughTheMainLoop) {
    HeadlessDisplay display;
    SeedRandom(3);
    StartNewGame();
    frameTimes.clear();
    lastCounted = FrameCounter;
    ScreenHandler = RecordFrames;
    headless::CloseWindow(3000);
    RunMessageLoop();
    ASSERT_GE(frameTimes.size(), 100u);
    int late = 0;
    for (std::size_t i = 1; i < frameTimes.size(); ++i) late += frameTimes[i] - frameTimes[i - 1] != 25;
    EXPECT_EQ(late, 0);
}

}  // namespace
