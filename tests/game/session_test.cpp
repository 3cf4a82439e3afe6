// A whole level played through the start screen with the built data set:
// a simple player cuts the playfield in vertical lines away from the
// monster until three quarters are claimed, looks at the picture and goes
// on into level 2.
#include <gtest/gtest.h>

#include "game/dirty_list.h"
#include "game/game_frame.h"
#include "game/hud.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/viewer.h"
#include "screens/game_over_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "shared/options_state.h"
#include "support/display_fixture.h"
#include "support/frame_driver.h"
#include "support/game_world.h"
#include "support/level_bot.h"

TEST(Session, PlaysALevelToTheViewerAndOnIntoLevelTwo) {
    HeadlessDisplay display;
    // Without the built data this skips and leaves the test at once, before a game is started.
    if (!CopyDataSet(display.Workspace())) GTEST_SKIP() << "the data set has not been built";
    SeedRandom(2024);
    // HighestLevel is a global checked near the end, so it starts from 0 to show that this game
    // raised it.
    HighestLevel = 0;
    StartNewGame();
    RunFrame();
    ASSERT_EQ(ScreenHandler, &GameFrame);
    ASSERT_NE(HudStrip, nullptr);

    Bot bot;
    int frames = 0, captures = 0;
    std::int32_t lastClaimed = ClaimedPixels;
    // Ends when the picture is shown, when another screen takes over or after 6000 frames, so a
    // player who loses or gets stuck cannot keep the test running for ever.
    while (!ViewerActive && ScreenHandler == &GameFrame && frames < 6000) {
        bot.Keys();
        RunFrame();
        ++frames;
        // A gain of more than 1000 pixels in one frame counts as a capture: from 5000 to 6001
        // counts, from 5000 to 6000 does not.
        if (ClaimedPixels > lastClaimed + 1000) ++captures;
        lastClaimed = ClaimedPixels;
    }
    LetAll();
    ASSERT_TRUE(ViewerActive) << "frames " << frames << ", lives " << PlayerState.lives;
    EXPECT_GE(FillPercentage(), 75);
    EXPECT_GE(captures, 2);
    EXPECT_GT(PlayerState.score, 500);
    RunFrames(10);
    EXPECT_NE(Viewer.centreX, 400);  // drifting
    EXPECT_NE(headless::VisiblePixel(320, 240), 0);

    TapNow(VK_ADD);
    RunFrame();
    EXPECT_EQ(Viewer.zoom, 3);
    // Going on takes two Returns, each with a frame of its own: the first stops the automatic
    // panning, the second starts the next level.
    TapNow(VK_RETURN);
    RunFrame();
    EXPECT_FALSE(Viewer.autoPan);
    TapNow(VK_RETURN);
    RunFrame();
    // LevelIndex counts from 0, so 1 is level 2.
    EXPECT_EQ(LevelIndex, 1);
    EXPECT_EQ(HighestLevel, 1);
    EXPECT_EQ(BouncerCount, 2);
    EXPECT_EQ(SnakeCount, 1);
    const std::int32_t score = PlayerState.score;
    RunFrames(40);
    EXPECT_EQ(ScreenHandler, &GameFrame);
    EXPECT_EQ(PlayerState.score, score);
    EXPECT_EQ(headless::VisiblePixel(2, 300), MarkFree);

    TapNow(VK_ESCAPE);
    RunFrame();
    EXPECT_EQ(ScreenHandler, &GameOverHandler);
    EXPECT_NE(headless::VisiblePixel(320, 240), MarkFree);
    TapNow(VK_RETURN);
    RunFrame();
    EXPECT_EQ(GameOverPicture, nullptr);
}
