/*
 * Checks how the five kinds of monster are seeded, move, turn, mark the playfield and take lives.
 * Most tests paint walls, claimed area or a trail into a new GameWorld, place one record by hand,
 * run its step function, and then compare the record with the marks in the live and backup
 * playfields. Chance is controlled through the shared random generator: a test either replays a
 * seed or picks one whose first draw has the wanted outcome, so an extra draw ahead of the step
 * would change the result. Rectangles given to CountLive leave out their right and bottom edges.
 */
#include <gtest/gtest.h>

#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "support/game_world.h"

namespace {

// A seed whose first random number, taken modulo n, is (or is not) 0.
unsigned SeedWithFirstDraw(int n, bool zero) {
    // Testing a seed uses up its first number, so the caller must pass the returned seed to
    // SeedRandom again before the step under test. For n = 50 and zero = false, the first seed
    // whose draw is not a multiple of 50 is returned.
    for (unsigned seed = 1;; ++seed) {
        SeedRandom(seed);
        if ((Random15() % n == 0) == zero) return seed;
    }
}

int Draw(int n) { return Random15() % n; }

}  // namespace

// The rows fit these rules, each capped at 25: bouncers are two thirds of the parameter rounded
// up, and snakes, drifters, eaters and chasers are a half, a third, a quarter and a fifth rounded
// down. For 20 that gives 14, 10, 6, 5 and 4. At 125 even the chasers reach 25, which is why later
// tests use it to fill every kind.
TEST(Monsters, CountsFollowTheParameter) {
    const struct {
        int a, bouncers, snakes, drifters, eaters, chasers;
    } table[] = {{1, 1, 0, 0, 0, 0},       {2, 2, 1, 0, 0, 0}, {3, 2, 1, 1, 0, 0},
                 {4, 3, 2, 1, 1, 0},       {5, 4, 2, 1, 1, 1}, {20, 14, 10, 6, 5, 4},
                 {125, 25, 25, 25, 25, 25}};
    GameWorld world;
    for (const auto& c : table) {
        SeedMonsters(c.a);
        EXPECT_EQ(BouncerCount, c.bouncers) << c.a;
        EXPECT_EQ(SnakeCount, c.snakes) << c.a;
        EXPECT_EQ(DrifterCount, c.drifters) << c.a;
        EXPECT_EQ(EaterCount, c.eaters) << c.a;
        EXPECT_EQ(ChaserCount, c.chasers) << c.a;
    }
    SeedMonsters(MonsterParameter(6));  // level 7
    EXPECT_EQ(BouncerCount, 3);
    EXPECT_EQ(SnakeCount, 2);
    EXPECT_EQ(DrifterCount, 1);
    EXPECT_EQ(EaterCount, 1);
    EXPECT_EQ(ChaserCount, 0);
}

TEST(Monsters, SeedingDrawsItsNumbersInOrder) {
    GameWorld world;
    SeedRandom(77);
    SeedMonsters(5);
    // The same seed is replayed and the draws repeated by hand, so an added, dropped or reordered
    // draw in SeedMonsters shifts the values compared after it. Parameter 5 gives 4 bouncers and 2
    // snakes, hence the loop limits.
    SeedRandom(77);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Bouncers[i].x, Draw(636) + 2);
        EXPECT_EQ(Bouncers[i].y, Draw(476) + 2);
        int dx, dy;
        // Zero is drawn again rather than replaced, so the number of draws varies. The replay has
        // to reject in the same way to stay in step with the seeding.
        do dx = Draw(3) - 1;
        while (dx == 0);
        do dy = Draw(3) - 1;
        while (dy == 0);
        EXPECT_EQ(Bouncers[i].dx, dx);
        EXPECT_EQ(Bouncers[i].dy, dy);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Snakes[i].maxBody, 50);
        EXPECT_EQ(Snakes[i].x, Draw(636) + 2);
        EXPECT_EQ(Snakes[i].y, Draw(476) + 2);
        const int dx = Draw(3) - 1;
        EXPECT_EQ(Snakes[i].dx, dx);
        // The second number is drawn only when dx came out as 0. The conditional keeps the replay
        // from using a number that the seeding never took.
        EXPECT_EQ(Snakes[i].dy, dx == 0 ? Draw(3) - 1 : 0);
        EXPECT_EQ(Snakes[i].bodyLength, 0);
    }
    // Drifters hold their position in eighths of a pixel, so this is the same start as the others,
    // (draw + 2) * 8.
    EXPECT_EQ(Drifters[0].x, Draw(636) * 8 + 16);
    EXPECT_EQ(Drifters[0].y, Draw(476) * 8 + 16);
}

TEST(Monsters, SeededSpeedsStayInTheirRanges) {
    GameWorld world;
    SeedRandom(3);
    SeedMonsters(125);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(std::abs(Bouncers[i].dx), 1);
        EXPECT_EQ(std::abs(Bouncers[i].dy), 1);
        // Drifter speeds are in eighths too: a magnitude of 8 is one whole pixel per step, and 1
        // needs up to eight steps to change pixel.
        EXPECT_TRUE(Drifters[i].dx != 0 && Drifters[i].dy != 0 && std::abs(Drifters[i].dx) <= 8 &&
                    std::abs(Drifters[i].dy) <= 8);
        // Exactly one axis is at rest, so the sum on the next line is simply the speed on the
        // other one.
        EXPECT_EQ((Eaters[i].dx == 0) + (Eaters[i].dy == 0), 1);
        EXPECT_LE(std::abs(Eaters[i].dx + Eaters[i].dy), 2);
        EXPECT_EQ(std::abs(Chasers[i].dx + Chasers[i].dy), 1);
        for (const MonsterRecord* m : {&Bouncers[i], &Eaters[i], &Chasers[i]}) {
            EXPECT_TRUE(m->x >= 2 && m->x <= 637 && m->y >= 2 && m->y <= 477);
        }
        // 1250 % 200 = 50. The remainder can also be 0, as with a parameter of 20, and then the
        // body has no limit.
        EXPECT_EQ(Snakes[i].maxBody, (10 * 125) % 200);
    }
}

TEST(Monsters, BouncerBounceRules) {
    const struct {
        int wallX, wallY;
        int dx, dy;
    } table[] = {
        {11, 10, -1, 1},  // wall on the right: only dx turns
        {10, 11, 1, -1},  // wall below: diagonal blocked, side free: only dy turns
        {11, 11, 1, -1},  // only the diagonal pixel: dy turns
    };
    for (const auto& c : table) {
        GameWorld world;
        Paint(c.wallX, 2, c.wallX + 1, 477, MarkWall);
        if (c.wallY != 10) Paint(2, c.wallY, 637, c.wallY + 1, MarkWall);
        // The third case wants a single blocked pixel, so the column and row painted above are
        // wiped again and only (11, 11) becomes wall.
        if (c.wallX == 11 && c.wallY == 11) {
            Paint(2, 2, 637, 477, MarkFree);
            Paint(11, 11, 12, 12, MarkWall);
        }
        MonsterRecord m = {10, 10, 1, 1};
        StepBouncer(m);
        // A blocked bouncer spends the step on turning: it stays where it is, but its mark is
        // still written to both playfields.
        EXPECT_EQ(m.x, 10);
        EXPECT_EQ(m.y, 10);
        EXPECT_EQ(m.dx, c.dx) << c.wallX << "," << c.wallY;
        EXPECT_EQ(m.dy, c.dy) << c.wallX << "," << c.wallY;
        EXPECT_EQ(Live(10, 10), MarkMonster);
        EXPECT_EQ(Backup(10, 10), MarkMonster);
    }
}

TEST(Monsters, BouncerAndDrifterMoveAndAlwaysHitTheLine) {
    GameWorld world;
    MonsterRecord m = {10, 10, 1, -1};
    StepBouncer(m);
    EXPECT_EQ(m.x, 11);
    EXPECT_EQ(m.y, 9);
    EXPECT_EQ(Live(10, 10), MarkFree);
    EXPECT_EQ(Live(11, 9), MarkMonster);
    // The bouncer is at (11, 9) and heads for (12, 8), so the trail lies exactly on its next
    // pixel. The hit costs a life and the bouncer does not move.
    Paint(12, 8, 13, 9, MarkTrail);
    StepBouncer(m);
    EXPECT_EQ(PlayerState.lives, 2);
    EXPECT_EQ(m.x, 11);
    // The step gives 807 + 3 = 810 and 800 - 5 = 795. Divided by 8 that is pixel (101, 99), so a
    // move of less than a pixel still crosses into the diagonal neighbour.
    DrifterRecord d = {100 * 8 + 7, 100 * 8, 3, -5};  // pixel (100, 100)
    StepDrifter(d);
    EXPECT_EQ(d.x, 810);
    EXPECT_EQ(d.y, 795);
    EXPECT_EQ(Live(100, 100), MarkFree);
    EXPECT_EQ(Live(101, 99), MarkMonster);
    Paint(102, 98, 103, 99, MarkTrail);
    // Set so that one step lands on the trail: 815 + 8 = 823 is column 102, and 792 - 8 = 784 is
    // row 98.
    d = DrifterRecord{101 * 8 + 7, 99 * 8, 8, -8};
    StepDrifter(d);
    EXPECT_EQ(PlayerState.lives, 1);
}

TEST(Monsters, DrifterBouncesOnItsPixelPosition) {
    GameWorld world;
    Paint(101, 2, 102, 477, MarkWall);
    DrifterRecord d = {100 * 8 + 6, 50 * 8, 4, 4};  // (806 + 4) / 8 = 101: the wall
    StepDrifter(d);
    EXPECT_EQ(d.dx, -4);
    EXPECT_EQ(d.dy, 4);
    // The blocked move is dropped whole, so the position keeps its fraction, 806, instead of
    // snapping to a pixel.
    EXPECT_EQ(d.x, 806);
    d = DrifterRecord{100 * 8, 50 * 8, 4, 4};  // (800 + 4) / 8 = 100: free, moves an eighth
    StepDrifter(d);
    EXPECT_EQ(d.x, 804);
    // 804 / 8 is still 100: the old and the new pixel are the same one, and the mark must survive
    // the step.
    EXPECT_EQ(Live(100, 50), MarkMonster);
}

TEST(Monsters, SnakeKeepsItsBodyLength) {
    GameWorld world;
    SeedRandom(5);
    SnakeRecord s{};
    s.x = 300, s.y = 200, s.dx = 1, s.maxBody = 10;
    for (int i = 0; i < 400; ++i) {
        StepSnake(s);
        if (i % 25 == 0) {
            // The bound is the ten body pixels plus the head. It is looked at every 25 steps, as
            // each count scans the whole field.
            ASSERT_LE(CountLive(2, 2, 637, 477, MarkSnake), 11) << i;
        }
    }
    EXPECT_EQ(s.bodyLength, 10);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkSnake), 11);
}

TEST(Monsters, ASnakeWithoutBodyLimitLeavesItsPathForever) {
    GameWorld world;
    SeedRandom(5);
    SnakeRecord s{};
    // 200 % 200 = 0, the value that means no limit: bodyLength then stays at 0 and nothing is
    // erased behind the head.
    s.x = 300, s.y = 200, s.dx = 1, s.maxBody = (10 * 20) % 200;
    Paint(300, 200, 301, 201, MarkSnake);  // as its first step would have drawn it
    int moves = 0;
    for (int i = 0; i < 200; ++i) {
        const int x = s.x, y = s.y;
        StepSnake(s);
        // Steps that leave the position unchanged add no pixel, so moves are counted rather than
        // steps. The total below is one higher for the starting pixel.
        moves += s.x != x || s.y != y;
    }
    EXPECT_EQ(s.bodyLength, 0);
    EXPECT_GT(moves, 100);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkSnake), moves + 1);
}

TEST(Monsters, ATrappedSnakeLosesItsWholeBody) {
    GameWorld world;
    SnakeRecord s{};
    s.x = 300, s.y = 200, s.dx = 1, s.maxBody = 30;
    SeedRandom(SeedWithFirstDraw(50, false));
    for (int i = 0; i < 5; ++i) {
        // Seeded anew before each step, so that the draw is never the 0 that makes a snake turn
        // and the five steps give a body of five.
        SeedRandom(SeedWithFirstDraw(50, false));
        StepSnake(s);
    }
    ASSERT_EQ(s.bodyLength, 5);
    // Wall in the head: everything around it is non-free.
    Paint(s.x + 1, s.y - 1, s.x + 2, s.y + 2, MarkWall);
    // Together with the column on the right, this and the next wall close three sides. The snake's
    // own body, trailing to the left, closes the fourth.
    Paint(s.x, s.y - 1, s.x + 1, s.y, MarkWall);
    Paint(s.x, s.y + 1, s.x + 1, s.y + 2, MarkWall);
    StepSnake(s);
    // The body is given up at once, not pixel by pixel, which leaves only the head marked.
    EXPECT_EQ(s.bodyLength, 0);
    EXPECT_EQ(CountLive(2, 2, 637, 477, MarkSnake), 1);
}

TEST(Monsters, EaterCarvesClaimedAreaAndWallsTheRim) {
    GameWorld world;
    Paint(2, 2, 637, 477, 0x1234);  // all claimed
    // Set by hand to match a fully claimed field, so that the drop can be checked exactly.
    ClaimedPixels = 640 * 480;
    // With no speed the eater stays in the middle of what it clears: columns 291 to 309, with the
    // rim at 290 and 310. Column 289 lies beyond the rim and keeps its colour.
    MonsterRecord m = {300, 200, 0, 0};
    SeedRandom(1);
    StepEater(m);
    // Only the 361 cleared pixels leave the count, the one under the marker included. The rim
    // changes from claimed to wall and stays counted.
    EXPECT_EQ(ClaimedPixels, 640 * 480 - 19 * 19);
    EXPECT_EQ(CountLive(291, 191, 310, 210, MarkFree), 19 * 19 - 1);  // its marker in the middle
    EXPECT_EQ(Live(300, 200), MarkMonster);
    EXPECT_EQ(Live(290, 200), MarkWall);
    EXPECT_EQ(Live(310, 195), MarkWall);
    EXPECT_EQ(Live(289, 200), 0x1234);
    EXPECT_EQ(Backup(290, 200), MarkWall);
    EXPECT_EQ(Backup(295, 200), MarkFree);
}

// In free area the count does not move: its own marker is not claimed.
TEST(Monsters, EaterInFreeAreaChangesNoCount) {
    GameWorld world;
    MonsterRecord f = {300, 200, 1, 0};
    StepEater(f);
    // The second step clears around a square that holds the mark of the first; were that mark
    // taken for claimed area, the count would drop.
    StepEater(f);
    EXPECT_EQ(ClaimedPixels, 4464);
}

TEST(Monsters, EaterNeverClearsTheFrameOrTheLine) {
    GameWorld world;
    Paint(5, 5, 6, 20, MarkTrail);
    // A square of 9 pixels to each side would span -6 to 12 and so reach over the frame and off
    // the screen. The trail crosses its edge: rows 5 to 12 lie inside, rows 13 to 19 outside.
    EatAround(3, 3);
    EXPECT_EQ(CountLive(0, 0, 640, 2, MarkWall), 1280);
    EXPECT_EQ(CountLive(0, 0, 2, 480, MarkWall), 960);
    EXPECT_EQ(CountLive(5, 5, 6, 20, MarkTrail), 15);
    EXPECT_EQ(ClaimedPixels, 4464);
}

// A claimed pixel on the frame is walled when a free pixel lies beside it
// along the frame (as one a monster that started there leaves behind); a
// neighbour is looked at only within its own side's limit.
TEST(Monsters, EaterRimLooksAtEachNeighbourWithinItsOwnSidesLimit) {
    // Each tested pixel is 10 away from the eater on at least one axis, which puts it on the rim
    // just outside the cleared square: 310 - 300, 637 - 627 or 11 - 1.
    const struct {
        int eaterX, eaterY, x, y, freeX, freeY;
        bool walled;
    } table[] = {
        {300, 469, 310, 479, 309, 479, true},   // bottom row, left neighbour
        {300, 469, 290, 479, 291, 479, true},   // bottom row, right neighbour
        {300, 469, 310, 477, 309, 477, true},   // innermost bottom row
        {627, 240, 637, 230, 637, 231, true},   // innermost right column, lower neighbour
        {300, 469, 310, 477, 310, 478, false},  // row 478 is not below ScreenHeight - 3
        {11, 240, 1, 230, 0, 230, false},       // column 0 is below 2
    };
    for (const auto& c : table) {
        GameWorld world;
        Paint(2, 2, 637, 477, 0x1234);  // all claimed
        // The pixel has to start as claimed, since one that was wall already could not show
        // whether the eater walled it. The free neighbour is painted last so that the fill does
        // not cover it.
        Paint(c.x, c.y, c.x + 1, c.y + 1, 0x1234);
        Paint(c.freeX, c.freeY, c.freeX + 1, c.freeY + 1, MarkFree);
        EatAround(c.eaterX, c.eaterY);
        const std::uint16_t want = c.walled ? MarkWall : 0x1234;
        EXPECT_EQ(Live(c.x, c.y), want) << c.x << "," << c.y;
        EXPECT_EQ(Backup(c.x, c.y), want) << c.x << "," << c.y;
    }
}

TEST(Monsters, ChaserSteersTowardsThePlayer) {
    const struct {
        int px, py, dx, dy;
        int wantDx, wantDy;
    } table[] = {
        {200, 101, 1, 0, 1, 0},  // ax > ay: along x towards the player
        {90, 300, 1, 0, 0, 1},   // ay > ax: along y
        {111, 111, 1, 0, 1, 0},  // equal distances: keeps its way
        {50, 100, 0, 1, -1, 0},
    };
    for (const auto& c : table) {
        GameWorld world;
        // A first draw that is not 0 modulo 10 rules out the random turn, so only the player's
        // position decides the way.
        SeedRandom(SeedWithFirstDraw(10, false));
        PlayerState.x = c.px;
        PlayerState.y = c.py;
        // Starts one step short of (100, 100), so that the move and the choice of way both happen
        // in one call. Seen from there, a player at (90, 300) is 10 away across and 200 down, so
        // the way becomes (0, 1).
        MonsterRecord m = {100 - c.dx, 100 - c.dy, c.dx, c.dy};
        StepChaser(m);
        EXPECT_EQ(m.x, 100);
        EXPECT_EQ(m.y, 100);
        EXPECT_EQ(m.dx, c.wantDx) << c.px << "," << c.py;
        EXPECT_EQ(m.dy, c.wantDy) << c.px << "," << c.py;
    }
}

// Snake, Eater and Chaser hit the line unless their draw is 0; then they turn.
TEST(Monsters, LineHitsAndRandomEscapes) {
    // The modulus of each kind's escape draw, in the order of kind: snake, eater, chaser. A snake
    // thus escapes on one draw in 50.
    const int draws[] = {50, 200, 10};
    for (int kind = 0; kind < 3; ++kind)
        for (bool escape : {false, true}) {
            GameWorld world;
            Paint(101, 100, 102, 101, MarkTrail);
            SeedRandom(SeedWithFirstDraw(draws[kind], escape));
            int x = 0, y = 0, dx = 0, dy = 0;
            if (kind == 0) {
                SnakeRecord s{};
                s.x = 100, s.y = 100, s.dx = 1;
                StepSnake(s);
                x = s.x, y = s.y, dx = s.dx, dy = s.dy;
            } else {
                MonsterRecord m = {100, 100, 1, 0};
                kind == 1 ? StepEater(m) : StepChaser(m);
                x = m.x, y = m.y, dx = m.dx, dy = m.dy;
            }
            EXPECT_EQ(PlayerState.lives, escape ? 3 : 2) << kind;
            EXPECT_EQ(x, 100);
            EXPECT_EQ(y, 100);
            EXPECT_EQ(dx, escape ? 0 : 1) << kind;  // a turn moves onto the other axis
            // After an escape dy is not checked, as its sign depends on further draws; after a hit
            // the monster keeps its way.
            if (!escape) {
                EXPECT_EQ(dy, 0);
            }
            EXPECT_EQ(Live(101, 100), escape ? MarkTrail : MarkFree);  // a hit ends the line
        }
}

// Each kind that runs into the line is noted as what took the life.
TEST(Monsters, NoteTheirKindWhenTheyTakeALife) {
    const LifeTaker takers[] = {LifeTaker::Bouncer, LifeTaker::Drifter, LifeTaker::Snake,
                                LifeTaker::Eater, LifeTaker::Chaser};
    for (LifeTaker taker : takers) {
        GameWorld world;
        Paint(101, 100, 102, 101, MarkTrail);
        SeedRandom(SeedWithFirstDraw(10, false));  // no escape: not 0 modulo 10, 50 or 200
        MonsterRecord m = {100, 100, 1, 0};
        // A speed of 8 eighths takes the drifter from 800 to 808, pixel 101, so it meets the trail
        // in one step like the others.
        DrifterRecord d = {100 * 8, 100 * 8, 8, 0};
        SnakeRecord s{};
        s.x = 100, s.y = 100, s.dx = 1;
        switch (taker) {
        case LifeTaker::Bouncer: StepBouncer(m); break;
        case LifeTaker::Drifter: StepDrifter(d); break;
        case LifeTaker::Snake: StepSnake(s); break;
        case LifeTaker::Eater: StepEater(m); break;
        default: StepChaser(m); break;
        }
        EXPECT_EQ(PlayerState.lives, 2);
        // Every taker in the list differs from the one before it, so a value left over from the
        // previous round cannot pass.
        EXPECT_EQ(LastLifeTaker, taker) << static_cast<int>(taker);
    }
}

TEST(Monsters, MoveMonstersKeepsEveryMonsterOnThePlayfield) {
    GameWorld world;
    SeedRandom(11);
    SeedMonsters(125);
    // All 125 monsters move among each other's marks for 300 steps. No line is painted, so none of
    // them has one to hit and the lives must still be 3 at the end.
    for (int step = 0; step < 300; ++step) MoveMonsters();
    for (int i = 0; i < 25; ++i) {
        for (const MonsterRecord* m : {&Bouncers[i], &Eaters[i], &Chasers[i]})
            EXPECT_TRUE(m->x >= 2 && m->x <= 637 && m->y >= 2 && m->y <= 477);
        // Snakes are checked apart because they have their own record type, and drifters because
        // their position must be divided by 8 first.
        EXPECT_TRUE(Snakes[i].x >= 2 && Snakes[i].x <= 637);
        EXPECT_TRUE(Drifters[i].x / 8 >= 2 && Drifters[i].x / 8 <= 637);
    }
    EXPECT_EQ(PlayerState.lives, 3);
}
