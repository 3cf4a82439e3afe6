#include <gtest/gtest.h>

#include "game/capture.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "support/game_world.h"

namespace {

constexpr int kLeftArea = 98 * 475;    // columns 2-99 of the free area
constexpr int kRightArea = 536 * 475;  // columns 101-636
constexpr int kLine = 475;             // rows 2-476 of column 100

// Walks a line from the top frame at column 100 down to the bottom frame.
void DrawLineDownColumn100() {
    PlayerState.x = 100;
    PlayerState.y = 1;
    Hold(VK_DOWN);
    StepPlayerTimes(476);
    LetAll();
}

// A Bouncer steps onto the free pixel the drawing player stands on; the
// player's next step paints it over and the Bouncer's next step clears it.
// The line's first piece, rows 2-9 of column 320, is cut off from the
// player, who stands drawing at (322, 10).
void LetABouncerCutTheLine() {
    Hold(VK_DOWN);
    StepPlayerTimes(9);
    LetAll();
    MonsterRecord cutter = {319, 9, 1, 1};
    StepBouncer(cutter);  // onto the player's pixel (320, 10)
    Hold(VK_RIGHT);
    StepPlayer(HeldKeys());  // paints (320, 10) as line
    StepBouncer(cutter);     // clears (320, 10)
    StepPlayer(HeldKeys());
    StepBouncer(cutter);
    LetAll();
    ASSERT_EQ(Live(320, 10), MarkFree);
    ASSERT_EQ(Live(320, 9), MarkTrail);
}

void AMonsterHitsTheCutOffPiece() {
    MonsterRecord hitter = {319, 4, 1, 1};
    StepBouncer(hitter);
}

void ThePlayerReversesOntoItsLine() {
    Hold(VK_LEFT);
    StepPlayer(HeldKeys());
}

void ThePlayerClosesTheLineAtTheTop() {
    Hold(VK_UP);
    StepPlayerTimes(9);
}

}  // namespace

TEST(Player, StartsOnTheMiddleOfTheTopEdge) {
    GameWorld world;
    EXPECT_EQ(PlayerState.x, 320);
    EXPECT_EQ(PlayerState.y, 1);
    EXPECT_EQ(PlayerState.drawing, 0);
}

TEST(Player, OfSeveralArrowsHeldTheFirstInTheGamesOrderWins) {
    struct Case {
        int first, second;
        int dx, dy;
    };
    // The order is right, down, left, up.
    const Case cases[] = {{VK_LEFT, VK_RIGHT, 1, 0},
                          {VK_UP, VK_DOWN, 0, 1},
                          {VK_UP, VK_LEFT, -1, 0},
                          {VK_RIGHT, VK_DOWN, 1, 0}};
    for (const Case& c : cases) {
        GameWorld world;
        PlayerState.x = 320;
        PlayerState.y = 240;
        Hold(c.first);
        Hold(c.second);
        StepPlayer(HeldKeys());
        LetAll();
        EXPECT_EQ(PlayerState.x, 320 + c.dx) << c.first << "+" << c.second;
        EXPECT_EQ(PlayerState.y, 240 + c.dy) << c.first << "+" << c.second;
    }
}

// The player follows the keys its frame took, whatever is held meanwhile:
// a replayed frame moves as the recorded one did.
TEST(Player, MovesByTheFramesKeysAloneNeverByTheKeysHeldNow) {
    struct Case {
        int held;   // held now (0: none)
        int taken;  // in the frame's keys (0: none)
        int dx, dy;
    };
    const Case cases[] = {{0, VK_DOWN, 0, 1}, {VK_DOWN, 0, 0, 0}, {VK_RIGHT, VK_LEFT, -1, 0}};
    for (const Case& c : cases) {
        GameWorld world;
        PlayerState.x = 320;
        PlayerState.y = 240;
        if (c.held) Hold(c.held);
        FrameKeys keys;
        for (int i = 0; i < GameKeyCount; ++i)
            if (GameKeyList[i] == c.taken) keys.bits = static_cast<std::uint16_t>(1u << i);
        StepPlayer(keys);
        EXPECT_EQ(PlayerState.x, 320 + c.dx) << c.held << " held, " << c.taken << " taken";
        EXPECT_EQ(PlayerState.y, 240 + c.dy) << c.held << " held, " << c.taken << " taken";
    }
}

TEST(Player, AOnePixelExcursionWallsThatPixelOnly) {
    GameWorld world;
    Paint(200, 100, 201, 101, MarkMonster);
    Hold(VK_DOWN);
    StepPlayer(HeldKeys());
    EXPECT_TRUE(PlayerState.drawing);
    EXPECT_EQ(PlayerState.startX, 320);
    EXPECT_EQ(PlayerState.startY, 2);
    LetAll();
    Hold(VK_UP);
    StepPlayer(HeldKeys());
    EXPECT_FALSE(PlayerState.drawing);
    EXPECT_EQ(Live(320, 2), MarkWall);
    EXPECT_EQ(Backup(320, 2), MarkWall);
    EXPECT_EQ(ClaimedPixels, 4464 + 1);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkFree), 635 * 475 - 2);
    EXPECT_EQ(PlayerState.score, 0);
}

TEST(Player, ReversingOntoTheLineCostsALife) {
    GameWorld world;
    Hold(VK_DOWN);
    StepPlayerTimes(5);
    LetAll();
    Hold(VK_UP);
    StepPlayer(HeldKeys());
    EXPECT_EQ(PlayerState.lives, 2);
    EXPECT_FALSE(PlayerState.drawing);
    EXPECT_EQ(PlayerState.x, 320);
    EXPECT_EQ(PlayerState.y, 1);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkTrail), 0);
    EXPECT_EQ(Live(320, 3), MarkFree);
}

TEST(Player, StandingStillWhileDrawingCostsNothing) {
    GameWorld world;
    Hold(VK_DOWN);
    StepPlayerTimes(3);
    LetAll();
    StepPlayerTimes(10);
    EXPECT_EQ(PlayerState.lives, 3);
    EXPECT_TRUE(PlayerState.drawing);
    EXPECT_EQ(Live(320, 4), MarkTrail);
}

TEST(Player, AKeyHeldAgainstTheLimitCountsAsMoving) {
    GameWorld world;
    PlayerState.x = 638;
    PlayerState.y = 1;
    Hold(VK_RIGHT);
    StepPlayer(HeldKeys());
    EXPECT_EQ(PlayerState.x, 638);  // ScreenWidth - 2 is the limit
    LetAll();
    // Drawing upwards into the top edge's row 1 is a capture, and pressing
    // on against the limit at row 1 is still a move: standing on the pixel
    // that became trail at the start of the step costs a life.
    Paint(300, 1, 301, 2, MarkFree);
    PlayerState.x = 300;
    PlayerState.y = 1;
    PlayerState.drawing = 1;
    PlayerState.startX = 300;
    PlayerState.startY = 1;
    Hold(VK_UP);
    StepPlayer(HeldKeys());
    EXPECT_EQ(PlayerState.y, 1);
    EXPECT_EQ(PlayerState.lives, 2);
}

TEST(Player, ACaptureClaimsTheMonsterFreeSideOnly) {
    GameWorld world;
    Paint(300, 200, 301, 201, MarkMonster);
    DrawLineDownColumn100();
    EXPECT_FALSE(PlayerState.drawing);
    EXPECT_EQ(ClaimedPixels, 4464 + kLine + kLeftArea);
    EXPECT_EQ(CountLive(2, 2, 100, 477, MarkFree), 0);
    EXPECT_EQ(CountLive(101, 2, 637, 477, MarkFree), kRightArea - 1);
    EXPECT_EQ(Live(300, 200), MarkMonster);
    EXPECT_EQ(Live(50, 50), HiddenPicture[50 * 640 + 50]);
    EXPECT_EQ(Backup(50, 50), HiddenPicture[50 * 640 + 50]);
    EXPECT_EQ(Backup(300, 201), MarkFree);
    EXPECT_EQ(PlayerState.score, kLeftArea * 1000 / 307200);
}

TEST(Player, ACaptureWithoutMonstersClaimsBothSides) {
    GameWorld world;
    LevelIndex = 2;  // points count three times on level 3
    DrawLineDownColumn100();
    EXPECT_EQ(ClaimedPixels, 4464 + kLine + kLeftArea + kRightArea);
    EXPECT_EQ(CountLive(0, 0, 640, 480, MarkFree), 0);
    EXPECT_EQ(PlayerState.score,
              3 * (kLeftArea * 1000 / 307200) + 3 * (kRightArea * 1000 / 307200));
    EXPECT_EQ(PlayerState.lives, 3);  // 1 point short of 5000 at most: no life
}

TEST(Player, ACaptureBesideMonstersOnBothSidesGainsOnlyTheLine) {
    GameWorld world;
    Paint(50, 200, 51, 201, MarkSnake);
    Paint(300, 200, 301, 201, MarkMonster);
    DrawLineDownColumn100();
    EXPECT_EQ(ClaimedPixels, 4464 + kLine);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkFree), kLeftArea + kRightArea - 2);
    EXPECT_EQ(PlayerState.score, 0);
}

// A row of free pixels with a one-pixel pocket above and below every other
// column: the fill meets 634 pockets but keeps at most 501 positions.
TEST(Player, FloodFillsKeepAtMost501Positions) {
    for (const std::uint16_t from : {MarkFree, MarkTrail}) {
        GameWorld world;
        Paint(2, 2, 637, 477, MarkWall);
        Paint(2, 200, 637, 201, from);
        for (int x = 3; x <= 635; x += 2) {
            Paint(x, 199, x + 1, 200, from);
            Paint(x, 201, x + 1, 202, from);
        }
        const std::int32_t before = ClaimedPixels;
        if (from == MarkFree) {
            EXPECT_TRUE(FillWithPicture(LivePlayfield, 10, 200));
            EXPECT_EQ(ClaimedPixels - before, 635 + FillStackLimit);
        } else {
            Recolour(LivePlayfield, 10, 200, MarkTrail, MarkWall);
            EXPECT_EQ(ClaimedPixels - before, 635 + FillStackLimit);
        }
        EXPECT_EQ(CountLive(2, 199, 637, 202, from), 634 - FillStackLimit);
    }
}

TEST(Player, AFillThatMeetsAMonsterFailsAndIsUndone) {
    GameWorld world;
    Paint(2, 100, 637, 101, MarkWall);
    Paint(400, 50, 401, 51, MarkMonster);
    FillAfterCapture(10, 10, 10, 10);
    EXPECT_EQ(CountLive(2, 2, 637, 100, MarkFree), 635 * 98 - 1);
    EXPECT_EQ(ClaimedPixels, 4464);  // painting counts nothing, the failed fills neither
    EXPECT_EQ(PlayerState.score, 0);
    EXPECT_FALSE(FillWithPicture(LivePlayfield, 10, 10));  // leaves what it wrote
    EXPECT_LT(CountLive(2, 2, 637, 100, MarkFree), 635 * 98 - 1);
}

TEST(Player, PointsGrantOneLifePerCall) {
    const struct {
        std::int32_t score, points, newScore, lives;
    } table[] = {{4990, 20, 5010, 4}, {4990, 10020, 15010, 4}, {0, 100, 100, 3},
                 {5000, 0, 5000, 3},  {9999, 1, 10000, 4},     {0, 4999, 4999, 3}};
    GameWorld world;
    for (const auto& c : table) {
        PlayerState.score = c.score;
        PlayerState.lives = 3;
        AddScore(c.points);
        EXPECT_EQ(PlayerState.score, c.newScore) << c.score << "+" << c.points;
        EXPECT_EQ(PlayerState.lives, c.lives) << c.score << "+" << c.points;
    }
}

TEST(Player, LosingTheLastLifeLeavesTheLine) {
    GameWorld world;
    PlayerState.lives = 0;
    Hold(VK_DOWN);
    StepPlayerTimes(5);
    LoseLife();
    EXPECT_EQ(PlayerState.lives, -1);
    EXPECT_TRUE(GameOverPending);
    EXPECT_EQ(PlayerState.y, 6);
    EXPECT_EQ(Live(320, 3), MarkTrail);
}

TEST(Player, WithLivesLeftALostLifeErasesTheLine) {
    GameWorld world;
    Hold(VK_DOWN);
    StepPlayerTimes(5);
    LoseLife();
    EXPECT_EQ(PlayerState.lives, 2);
    EXPECT_FALSE(GameOverPending);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkTrail), 0);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkFree), 635 * 475);
    EXPECT_EQ(PlayerState.x, 320);
    EXPECT_EQ(PlayerState.y, 1);
}

// Whatever ends the line takes the piece a monster cut off with it, so a
// later touch of that piece costs nothing.
TEST(Player, APieceCutOffTheLineEndsWithTheLine) {
    // Closing the line claims all of its 18 pixels and the 8-pixel pocket
    // between its two pieces.
    const struct {
        void (*end)();
        std::uint16_t piece;
        std::int32_t lives, claimed;
    } table[] = {{AMonsterHitsTheCutOffPiece, MarkFree, 2, 4464},
                 {ThePlayerReversesOntoItsLine, MarkFree, 2, 4464},
                 {ThePlayerClosesTheLineAtTheTop, MarkWall, 3, 4464 + 18 + 8}};
    for (const auto& c : table) {
        GameWorld world;
        LetABouncerCutTheLine();
        c.end();
        LetAll();
        EXPECT_FALSE(PlayerState.drawing);
        EXPECT_EQ(CountLive(0, 0, 640, 480, MarkTrail), 0);
        EXPECT_EQ(Live(320, 5), c.piece);
        EXPECT_EQ(Backup(320, 5), c.piece);
        EXPECT_EQ(PlayerState.lives, c.lives);
        EXPECT_EQ(ClaimedPixels, c.claimed);
        MonsterRecord later = {319, 4, 1, 1};
        for (int i = 0; i < 3; ++i) StepBouncer(later);
        EXPECT_EQ(PlayerState.lives, c.lives);
        EXPECT_FALSE(GameOverPending);
    }
}

// What the player ran into is noted for whoever watches the game.
TEST(Player, NotesWhatTookTheLife) {
    const struct {
        std::uint16_t ahead;
        LifeTaker taker;
    } cases[] = {{MarkTrail, LifeTaker::OwnLine},
                 {MarkSnake, LifeTaker::Snake},
                 {MarkMonster, LifeTaker::MonsterPixel}};
    for (const auto& c : cases) {
        GameWorld world;
        Hold(VK_DOWN);
        StepPlayerTimes(3);
        Paint(320, 5, 321, 6, c.ahead);
        StepPlayerTimes(2);
        EXPECT_EQ(PlayerState.lives, 2);
        EXPECT_EQ(LastLifeTaker, c.taker) << c.ahead;
        LetAll();
    }
}
