// A capture and a lost life change the playfield exactly as the plain way
// does it: every fill over the whole of each surface, a failed fill taken
// back by copying the whole backup over the live surface.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "game/capture.h"
#include "game/player.h"
#include "game/playfield.h"
#include "support/game_world.h"

namespace {

using Field = std::vector<std::uint16_t>;

// All that a capture or a lost life may change: every pixel of both surfaces and the three
// counters.
struct Outcome {
    Field live, backup;
    std::int32_t claimed, score, lives;
};

// Goes row by row, so pixel (x, y) lands at y * ScreenWidth + x, the index that Reference::At and
// Set use.
Field Snapshot(IDirectDrawSurface* surface) {
    Field field;
    for (std::int32_t y = 0; y < ScreenHeight; ++y)
        for (std::int32_t x = 0; x < ScreenWidth; ++x) field.push_back(ReadPixel(surface, x, y));
    return field;
}

Outcome Now() {
    return {Snapshot(LivePlayfield), Snapshot(BackupPlayfield), ClaimedPixels, PlayerState.score,
            PlayerState.lives};
}

// The plain way, on copies of the two surfaces.
struct Reference {
    // Outside the field everything reads as wall. That stops the walks in Flood at the edges, as
    // long as the value being flooded is not MarkWall itself.
    std::uint16_t At(const Field& f, std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return MarkWall;
        return f[static_cast<std::size_t>(y) * ScreenWidth + x];
    }
    // Has no range check: Flood calls it only where At has just returned the flooded value, which
    // lies within the field.
    void Set(Field& f, std::int32_t x, std::int32_t y, std::uint16_t v) const {
        f[static_cast<std::size_t>(y) * ScreenWidth + x] = v;
    }
    // A scan-line flood of `from`; `to` gives each pixel's new value. False
    // when a span ends on a stop value.
    bool Flood(Field& f, std::int32_t x, std::int32_t y, std::uint16_t from,
               const std::function<std::uint16_t(std::int32_t, std::int32_t)>& to,
               const std::function<bool(std::uint16_t)>& stops, std::int32_t* count) const {
        // The new values must differ from `from`, or finished rows would be pushed again without
        // end.
        std::vector<std::pair<std::int32_t, std::int32_t>> stack{{x, y}};
        *count = 0;
        while (!stack.empty()) {
            // The pixel may have been filled since it was pushed. Then the walk to the left does
            // not move, and the scan begins one pixel to the right of it.
            auto [px, py] = stack.back();
            stack.pop_back();
            while (At(f, px, py) == from) --px;
            // A false result leaves the pixels written so far in place; FillAfter has to take them
            // back.
            if (stops(At(f, px, py))) return false;
            // The walk ended one pixel left of the span, so step back onto its first pixel.
            ++px;
            bool up = false, down = false;
            // `up` and `down` remember whether the last pixel had an open neighbour, so only the
            // start of each open run is pushed: if the row above is open from x = 5 to 9, only 5
            // goes on the stack.
            for (; At(f, px, py) == from; ++px, ++*count) {
                const bool a = At(f, px, py - 1) == from, b = At(f, px, py + 1) == from;
                // With the stack full the push is dropped, yet `up` is still set below, so the
                // rest of that run is not tried either and an area may stay unfilled. The overflow
                // case depends on this.
                if (a && !up && stack.size() < FillStackLimit) stack.push_back({px, py - 1});
                if (b && !down && stack.size() < FillStackLimit) stack.push_back({px, py + 1});
                up = a;
                down = b;
                Set(f, px, py, to(px, py));
            }
            if (stops(At(f, px, py))) return false;
        }
        return true;
    }
    // Turns the whole line into `to` on both surfaces: first the pieces touching the given point,
    // then whatever is left anywhere.
    void Trail(std::int32_t x, std::int32_t y, std::uint16_t to) {
        for (Field* f : {&out.live, &out.backup}) {
            std::int32_t count = 0, all = 0;
            for (auto [sx, sy] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                if (At(*f, sx, sy) != MarkTrail) continue;
                // Nothing stops this flood, so its result needs no check.
                Flood(
                    *f, sx, sy, MarkTrail, [&](std::int32_t, std::int32_t) { return to; },
                    [](std::uint16_t) { return false; }, &count);
                all += count;
            }
            // Pieces cut off from the end point are reached only by this sweep.
            for (std::uint16_t& v : *f)
                if (v == MarkTrail) v = to, ++all;
            // The pixels are counted once, from the live surface, and only when they become wall;
            // an erased line claims nothing.
            if (f == &out.live && to == MarkWall) out.claimed += all;
        }
    }
    // Fills with the hidden picture, in which a pixel of 0 is written as 1, and fails when a span
    // ends on a monster or snake mark.
    bool Fill(Field& f, std::int32_t x, std::int32_t y, std::int32_t* count) const {
        auto picture = [](std::int32_t px, std::int32_t py) {
            const std::uint16_t v = HiddenPicture[static_cast<std::size_t>(py) * ScreenWidth + px];
            return v == 0 ? std::uint16_t{1} : v;
        };
        auto monster = [](std::uint16_t v) { return v == MarkMonster || v == MarkSnake; };
        *count = 0;
        // A seed that is not free counts as success with nothing filled, so it claims and scores
        // 0.
        return At(f, x, y) != MarkFree || Flood(f, x, y, MarkFree, picture, monster, count);
    }
    // Tries the four diagonal neighbours of the end point, then the four sides of the start point.
    // The order matters, as each fill changes what later seeds find.
    void FillAfter(std::int32_t ex, std::int32_t ey, std::int32_t sx, std::int32_t sy) {
        const std::pair<std::int32_t, std::int32_t> seeds[8] = {
            {ex - 1, ey - 1}, {ex + 1, ey - 1}, {ex + 1, ey + 1}, {ex - 1, ey + 1},
            {sx - 1, sy},     {sx + 1, sy},     {sx, sy - 1},     {sx, sy + 1}};
        for (auto [x, y] : seeds) {
            std::int32_t count = 0;
            // The region holds a monster: the partly filled live field is replaced by the backup,
            // and neither claim nor score changes.
            if (!Fill(out.live, x, y, &count)) {
                out.live = out.backup;
                continue;
            }
            Fill(out.backup, x, y, &count);
            out.claimed += count;
            // Integer division drops small fills: on 640 x 480 pixels, 307 filled pixels give 0
            // and 308 give 1, times the level number. AddScore works on the real PlayerState.
            AddScore((LevelIndex + 1) * (count * 1000 / (ScreenWidth * ScreenHeight)));
        }
    }
    Outcome out;
};

// Lines and monsters as pixels; the player ends at (300, 1) on the frame.
void RectangleLine() {
    // The right and bottom bounds are exclusive, so each stroke is one pixel wide. Together they
    // run down from (100, 2), along row 200 and up to (300, 2).
    Paint(100, 2, 101, 200, MarkTrail);
    Paint(100, 200, 301, 201, MarkTrail);
    Paint(300, 2, 301, 200, MarkTrail);
}

struct Case {
    const char* name;
    std::function<void()> paint;
    bool capture;  // else the line is erased, as after a lost life
    std::int32_t endX, endY, startX, startY;
    std::function<bool()> holds;  // what makes the case what it is
};

bool StillFree(std::int32_t x, std::int32_t y) { return Live(x, y) == MarkFree; }

// Each capture case puts a monster or snake at (500, 400), outside the line, so the fill out there
// has to be taken back.
const Case kCases[] = {
    {"a line from the frame back onto it",
     [] { RectangleLine(), Paint(500, 400, 501, 401, MarkMonster); }, true, 300, 1, 100, 2,
     [] { return !StillFree(200, 100) && StillFree(50, 300); }},
    {"a monster inside the line's rectangle and one outside",
     [] {
         RectangleLine(), Paint(150, 100, 151, 101, MarkMonster),
             Paint(500, 400, 501, 401, MarkSnake);
     },
     true, 300, 1, 100, 2, [] { return StillFree(200, 100) && StillFree(50, 300); }},
    {"a line cut by a monster into pieces",
     [] {
         // The gaps cut the line in three. Only the piece up to (300, 2) touches the end point;
         // the piece with (100, 50), checked below, must be found another way.
         RectangleLine(), Paint(100, 100, 101, 101, MarkFree), Paint(300, 60, 301, 61, MarkFree),
             Paint(500, 400, 501, 401, MarkMonster);
     },
     true, 300, 1, 100, 2, [] { return Live(100, 50) == MarkWall; }},
    {"a fill whose stack overflows",
     [] {
         // Single wall pixels at every second place split the rows beside a free row into runs of
         // one pixel, so one scan pushes over a hundred points each way.
         for (std::int32_t y = 4; y < 476; y += 2)
             for (std::int32_t x = 4; x < 280; x += 2) Paint(x, y, x + 1, y + 1, MarkWall);
         Paint(300, 2, 301, 477, MarkTrail);
         Paint(500, 400, 501, 401, MarkMonster);
     },
     true, 300, 477, 300, 2,
     [] { return CountLive(2, 2, 300, 477, MarkFree) > 0 && !StillFree(290, 3); }},
    {"a cut line erased after a lost life",
     [] {
         RectangleLine(), Paint(100, 100, 101, 101, MarkFree),
             Paint(500, 400, 501, 401, MarkMonster);
     },
     false, 300, 1, 100, 2, [] { return StillFree(100, 50) && StillFree(200, 200); }},
};

// Works out the result on copies, leaving both surfaces as painted. Score and lives are read back
// from PlayerState, since AddScore has changed them there.
Outcome Expected(const Case& c) {
    Reference reference;
    reference.out = Now();
    reference.Trail(c.endX, c.endY, c.capture ? MarkWall : MarkFree);
    if (c.capture) reference.FillAfter(c.endX, c.endY, c.startX, c.startY);
    reference.out.score = PlayerState.score;
    reference.out.lives = PlayerState.lives;
    return reference.out;
}

TEST(CaptureFills, ChangeThePlayfieldAsWholeFieldFillsDo) {
    for (const Case& c : kCases) {
        // A fresh world for each case, so no paint or counter carries over.
        GameWorld world;
        c.paint();
        PlayerState.score = 4990;  // the first fill that scores brings a life
        const Outcome want = Expected(c);
        PlayerState.score = 4990;
        // Expected may have added a life. The 3 must match what GameWorld starts with, or the two
        // counts would begin apart.
        PlayerState.lives = 3;
        if (c.capture) {
            ClaimTrail(c.endX, c.endY);
            FillAfterCapture(c.endX, c.endY, c.startX, c.startY);
        } else {
            EraseTrail(c.endX, c.endY);
        }
        const Outcome got = Now();
        // Compared as a bool, so a failure prints the case's name and not two whole fields.
        EXPECT_TRUE(got.live == want.live) << c.name;
        EXPECT_TRUE(got.backup == want.backup) << c.name;
        EXPECT_EQ(got.claimed, want.claimed) << c.name;
        EXPECT_EQ(got.score, want.score) << c.name;
        EXPECT_EQ(got.lives, want.lives) << c.name;
        EXPECT_EQ(CountLive(0, 0, ScreenWidth, ScreenHeight, MarkTrail), 0) << c.name;
        // Looks at the live field after the real run, so a case that no longer produces its
        // situation fails instead of passing unnoticed.
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

}  // namespace
