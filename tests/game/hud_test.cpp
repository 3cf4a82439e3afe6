/*
 * Exercises the status strip and the player's marker by setting the game's globals, calling the
 * HUD code and reading back text, buffer pixels or screen pixels. The number tests share one
 * world, since each table row sets every global it depends on, while the drawing tests build a new
 * GameWorld per row. In the last test LoadHud must come before any frame, and a frame then
 * restores the strip's rows, draws, and flushes the dirty list before the screen is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/hud.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/headless/headless.h"
#include "shared/app_state.h"
#include "support/game_world.h"
#include "support/pix_fixture.h"

// The full field is 640 * 480 = 307200 pixels. 230399 pixels are 74.9997 percent and must still
// give 74; one pixel more gives exactly 75.
TEST(Hud, FillPercentageRoundsDown) {
    GameWorld world;
    const struct {
        std::int32_t claimed, percent;
    } table[] = {{4464, 1}, {230399, 74}, {230400, 75}, {307200, 100}, {0, 0}};
    for (const auto& c : table) {
        ClaimedPixels = c.claimed;
        EXPECT_EQ(FillPercentage(), c.percent) << c.claimed;
    }
}

// The level text is one above LevelIndex, so index 9 reads "010". The padding sets a least width
// only: a score of seven digits is written whole, not cut to six.
TEST(Hud, NumbersAreZeroPadded) {
    GameWorld world;
    const struct {
        std::int32_t claimed, level, score, lives;
        const char *percent, *levelText, *scoreText, *livesText;
    } table[] = {{230400, 9, 1234, 3, "075", "010", "001234", "003"},
                 {4464, 0, 1234567, 0, "001", "001", "1234567", "000"}};
    for (const auto& c : table) {
        ClaimedPixels = c.claimed;
        LevelIndex = c.level;
        PlayerState.score = c.score;
        PlayerState.lives = c.lives;
        char numbers[4][16];
        FormatHudNumbers(numbers[0], numbers[1], numbers[2], numbers[3]);
        EXPECT_STREQ(numbers[0], c.percent);
        EXPECT_STREQ(numbers[1], c.levelText);
        EXPECT_STREQ(numbers[2], c.scoreText);
        EXPECT_STREQ(numbers[3], c.livesText);
    }
}

TEST(Hud, TheMarkerPulses) {
    // The expected half sizes fit (frame % 16) / 5: frame 15 gives 3, and frame 16 starts again at
    // 0.
    const struct { int frame, half; } table[] = {{0, 0}, {4, 0}, {5, 1}, {10, 2}, {15, 3}, {16, 0}};
    for (const auto& c : table) {
        GameWorld world;
        PlayerState.x = 300;
        PlayerState.y = 300;
        FrameCounter = c.frame;
        // The fill is neither white nor black, so pixels the marker did not draw count as neither.
        ClearBackBuffer(0x1111);
        DirtyRects->Clear();
        DrawHud();
        int white = 0;
        for (int y = 290; y < 310; ++y)
            for (int x = 290; x < 310; ++x) white += Back(x, y) == 0xFFFF;
        // The white square has sides of 2 * half less its black centre pixel: half 3 gives 36 - 1
        // = 35. At half 0 only the black centre is left.
        EXPECT_EQ(white, 4 * c.half * c.half - (c.half > 0)) << c.frame;
        EXPECT_EQ(Back(300, 300), 0);
        // The marker's rectangle is queued first and the strip's second, and the checks below rely
        // on that order.
        ASSERT_EQ(DirtyRects->count, 2);
        EXPECT_EQ(DirtyRects->rects[0].right, 300 + c.half + 1);
        EXPECT_EQ(DirtyRects->rects[1].bottom, 22);
    }
}

TEST(Hud, TheStripIsCutFromTheBandOfTheLanguage) {
    const struct {
        std::uint8_t english;
        int height;
    } table[] = {{0, 22}, {1, 20}};
    for (const auto& c : table) {
        GameWorld world;
        world.Workspace().WriteFile("INFO.PIX", MakePix(
                                                    640, 80, [](int, int y) { return y; },
                                                    [](int i) { return i * 0x010101u; }));
        EnglishTexts = c.english;
        // Values unlike those of a new game, so that the checks below prove LoadHud sets them to 3
        // and 0.
        PlayerState.lives = 1;
        PlayerState.score = 77;
        LoadHud();
        ASSERT_NE(HudStrip, nullptr);
        EXPECT_EQ(HudStrip->height, c.height);
        EXPECT_EQ(HudStrip->width, 640);
        EXPECT_EQ(PlayerState.lives, 3);
        EXPECT_EQ(PlayerState.score, 0);
        ReleaseHud();
        EXPECT_EQ(HudStrip, nullptr);
        EXPECT_EQ(HudFont, nullptr);
    }
    EnglishTexts = 1;
}

// Every life starts on the top edge, under the strip. Wherever the player
// stands on that edge, in every phase of the marker's pulse, each pixel of
// the marker shows on screen unlike what the strip shows there: over the
// data set's strip in both languages, and over a strip that hides its band.
TEST(Hud, TheMarkerShowsAllAlongTheTopEdge) {
    const struct {
        bool dataSet;
        std::uint8_t english;
    } table[] = {{true, 0}, {true, 1}, {false, 0}};
    for (const auto& c : table) {
        GameWorld world;
        if (c.dataSet)
            world.Workspace().LinkDataSet();
        else
            world.Workspace().WriteFile("INFO.PIX", MakePix(
                                                        640, 80, [](int, int) { return 1; },
                                                        [](int i) { return i * 0x202020u; }));
        EnglishTexts = c.english;
        LoadHud();
        ASSERT_NE(HudStrip, nullptr);
        auto drawFrame = [](std::int32_t x, std::int32_t y, std::int32_t frame) {
            PlayerState.x = x;
            PlayerState.y = y;
            FrameCounter = frame;
            // Restores the strip's rows before drawing, so that the marker of the previous
            // position does not linger and get compared as the current one.
            RefreshRect(0, 0, ScreenWidth, 22);
            DrawHud();
            DirtyRects->Flush();
        };
        drawFrame(320, 240, 0);  // the strip alone, the player far below it
        std::vector<std::uint16_t> strip;
        // Four rows are enough: with the player at y 1 and a half size of 3, the marker covers
        // rows 0 to 3.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < ScreenWidth; ++x) strip.push_back(headless::VisiblePixel(x, y));
        int hidden = 0;
        std::int32_t x = 1, a = 0;
        for (; x <= ScreenWidth - 2 && !hidden; ++x)
            for (a = 0; a <= 3 && !hidden; ++a) {
                drawFrame(x, 1, a * 5);
                // The bounds follow the marker's shape, cut at the screen's edges. For a = 0 they
                // leave the single pixel (x, 1); for a = 3 they span x - 3 to x + 2.
                for (int py = std::max(0, 1 - a); py < std::max(2, 1 + a); ++py)
                    for (int px = std::max(0, x - a);
                         px <= std::min(ScreenWidth - 1, x + std::max(a - 1, 0)); ++px)
                        hidden += headless::VisiblePixel(px, py) == strip[py * ScreenWidth + px];
            }
        // Both loops step once more after a hit before their conditions end them, hence the - 1 on
        // x and a.
        EXPECT_EQ(hidden, 0) << "marker hidden at x " << x - 1 << ", pulse " << a - 1
                             << (c.dataSet ? " over the data set's strip" : " over an opaque strip")
                             << (c.english ? ", English" : ", German");
        ReleaseHud();
    }
    // The last table row leaves the flag at 0, and being global it would carry over into later
    // tests.
    EnglishTexts = 1;
}
