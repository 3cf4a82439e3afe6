// A whole level played through the start screen with the built data set:
// a simple player cuts the playfield in vertical lines away from the
// monster until three quarters are claimed, looks at the picture and goes
// on into level 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_loop.h"
#include "app/options.h"
#include "game/dirty_list.h"
#include "game/frame_driver.h"
#include "game/game_frame.h"
#include "game/game_world.h"
#include "game/hud.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/viewer.h"
#include "screens/title_screen.h"
#include "support/display_fixture.h"

namespace {

namespace fs = std::filesystem;

const char* const kArchives[] = {"ONLY.ONE", "DATA.ONE", "VIDEO.ONE", "AUDIO.ONE"};

bool CopyDataSet(const TempWorkspace& workspace) {
    const fs::path data = fs::path(QUILLORY_BUILD_DIR) / "data";
    for (const char* name : kArchives)
        if (!fs::exists(data / name)) return false;
    for (const char* name : kArchives) fs::copy_file(data / name, fs::path(workspace.Path()) / name);
    return true;
}

bool Claimable(std::int32_t x) {
    const std::uint16_t v = ReadPixel(LivePlayfield, x, 2);
    return v == MarkFree || v == MarkMonster || v == MarkSnake;
}

// Picks the column to cut next: halfway from the monster to the far edge
// of its part of the playfield.
std::int32_t NextCut() {
    const std::int32_t bx = Bouncers[0].x;
    std::int32_t left = bx, right = bx;
    while (Claimable(left - 1)) --left;
    while (Claimable(right + 1)) ++right;
    return bx - left > right - bx ? (left + bx) / 2 : (bx + right) / 2;
}

// A cut starts only while the monster runs down ahead of the line: it
// meets the line's row again only near the bottom, when the line is done.
bool MonsterMovesAway(std::int32_t column) {
    const MonsterRecord& b = Bouncers[0];
    return b.dy > 0 && b.y > 8 && b.y < 70 && std::abs(b.x - column) > 10;
}

// One frame's keys: walk the top edge to the column, then cut downwards.
struct Bot {
    std::int32_t target = -1;
    void Keys() {
        LetAll();
        const PlayerRecord& p = PlayerState;
        if (!p.drawing && p.y == 1 && (target < 0 || !Claimable(target))) target = NextCut();
        // Three steps a frame: a column within two of the target will do.
        const bool near = std::abs(p.x - target) <= 2 && Claimable(p.x);
        if (p.drawing || (near && p.y == 1 && MonsterMovesAway(p.x))) {
            Hold(VK_DOWN);
        } else if (p.y > 1) {
            Hold(VK_UP);  // back onto the top edge after a capture
        } else if (!near) {
            Hold(p.x < target ? VK_RIGHT : VK_LEFT);
        }
    }
};

}  // namespace

TEST(Session, PlaysALevelToTheViewerAndOnIntoLevelTwo) {
    HeadlessDisplay display;
    if (!CopyDataSet(display.Workspace())) GTEST_SKIP() << "the data set has not been built";
    SeedRandom(2024);
    HighestLevel = 0;
    StartNewGame();
    RunFrame();
    ASSERT_EQ(ScreenHandler, &GameFrame);
    ASSERT_NE(HudStrip, nullptr);

    Bot bot;
    int frames = 0, captures = 0;
    std::int32_t lastClaimed = ClaimedPixels;
    while (!ViewerActive && ScreenHandler == &GameFrame && frames < 6000) {
        bot.Keys();
        RunFrame();
        ++frames;
        if (ClaimedPixels > lastClaimed + 1000) ++captures;
        lastClaimed = ClaimedPixels;
    }
    LetAll();
    ASSERT_TRUE(ViewerActive) << "frames " << frames << ", lives " << PlayerState.lives;
    EXPECT_GE(FillPercentage(), 75);
    EXPECT_GE(captures, 2);
    EXPECT_GT(PlayerState.score, 500);
    RunFrames(10);
    EXPECT_NE(ViewCentreX, 400);  // drifting
    EXPECT_NE(headless::VisiblePixel(320, 240), 0);

    TapNow(VK_ADD);
    RunFrame();
    EXPECT_EQ(ZoomFactor, 3);
    TapNow(VK_RETURN);
    RunFrame();
    EXPECT_FALSE(AutoPan);
    TapNow(VK_RETURN);
    RunFrame();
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
