/*
 * Moves one monster by one step, using the playfield's pixels as the collision map. A step reads
 * the pixel ahead and then moves, costs the player a life if that pixel belongs to the trail, or
 * changes direction; at the end it writes the monster's mark. Bouncers and Drifters reflect, while
 * the other kinds turn at random, now and then even when the way is free. Changes go to both
 * playfield surfaces so that they stay equal.
 */
#include <cstdlib>

#include "engine/display/display.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/random_below.h"

namespace {

std::uint16_t At(std::int32_t x, std::int32_t y) { return ReadPixel(LivePlayfield, x, y); }

// A turn onto the other axis; the new speed may be 0 (standing still).
void Turn(std::int32_t& dx, std::int32_t& dy, std::int32_t span) {
    // Span 3 gives -1 to 1 and span 5 gives -2 to 2. A monster standing still has dy = 0, so it
    // gets a vertical speed next.
    if (dy != 0) {
        dx = RandomBelow(span) - span / 2;
        dy = 0;
    } else {
        dx = 0;
        dy = RandomBelow(span) - span / 2;
    }
}

// Looks at the four direct neighbours, not the diagonals. The snake's own body counts as an
// obstacle, so it can trap itself.
bool Trapped(std::int32_t x, std::int32_t y) {
    return At(x - 1, y) != MarkFree && At(x + 1, y) != MarkFree && At(x, y - 1) != MarkFree &&
           At(x, y + 1) != MarkFree;
}

// Frees a trapped snake by giving up its body. The snake lives on: StepSnake continues and marks
// the head again.
void ClearSnake(SnakeRecord& s) {
    for (std::int32_t i = 0; i < s.bodyLength; ++i)
        WritePlayfieldPixel(s.bodyX[i], s.bodyY[i], MarkFree);
    WritePlayfieldPixel(s.x, s.y, MarkFree);
    s.bodyLength = 0;
    RefreshRect(s.x, s.y, s.x + 1, s.y + 1);
}

// The head's old pixel becomes the newest body entry; a full body drops
// its oldest, whose pixel was cleared before the move.
void GrowBody(SnakeRecord& s) {
    if (s.maxBody <= 0) return;
    const std::int32_t limit = s.maxBody < MaxSnakeBody ? s.maxBody : MaxSnakeBody;
    const bool full = s.bodyLength >= limit;
    // With a limit of 30 and a full body, kept is 29: entries 0 to 28 move to 1 to 29, the old
    // head goes to 0 and the length stays 30.
    const std::int32_t kept = full ? limit - 1 : s.bodyLength;
    // Runs from the end down so that no entry is overwritten before it is copied.
    for (std::int32_t i = kept; i > 0; --i) {
        s.bodyX[i] = s.bodyX[i - 1];
        s.bodyY[i] = s.bodyY[i - 1];
    }
    s.bodyX[0] = s.x;
    s.bodyY[0] = s.y;
    s.bodyLength = kept + 1;
}

void SteerTowardsPlayer(MonsterRecord& m) {
    const std::int32_t px = PlayerState.x, py = PlayerState.y;
    const std::int32_t ax = std::abs(px - m.x), ay = std::abs(py - m.y);
    // Closes the larger distance first: 10 columns and 3 rows away means a horizontal step. On a
    // tie the direction stays.
    if (ax < ay) {
        m.dx = 0;
        m.dy = py < m.y ? -1 : 1;
    } else if (ax > ay) {
        m.dy = 0;
        m.dx = px < m.x ? -1 : 1;
    }
}

}  // namespace

void StepBouncer(MonsterRecord& m) {
    WritePlayfieldPixel(m.x, m.y, MarkFree);
    const std::uint16_t v = At(m.x + m.dx, m.y + m.dy);
    if (v == MarkFree) {
        m.x += m.dx;
        m.y += m.dy;
    } else if (v == MarkTrail) {
        LastLifeTaker = LifeTaker::Bouncer;
        LoseLife();
    } else if (At(m.x + m.dx, m.y) != MarkFree) {
        m.dx = -m.dx;
    } else {
        m.dy = -m.dy;
    }
    WritePlayfieldPixel(m.x, m.y, MarkMonster);
}

void StepDrifter(DrifterRecord& d) {
    // Must come before the test: a slow Drifter often stays within its pixel and would collide
    // with its own mark. With dx = 3, x goes 16, 19, 22, all in pixel 2, and reaches pixel 3 only
    // at 25.
    WritePlayfieldPixel(d.x / 8, d.y / 8, MarkFree);
    const std::uint16_t v = At((d.x + d.dx) / 8, (d.y + d.dy) / 8);
    if (v == MarkFree) {
        d.x += d.dx;
        d.y += d.dy;
    } else if (v == MarkTrail) {
        LastLifeTaker = LifeTaker::Drifter;
        LoseLife();
    } else if (At((d.x + d.dx) / 8, d.y / 8) != MarkFree) {
        d.dx = -d.dx;
    } else {
        d.dy = -d.dy;
    }
    WritePlayfieldPixel(d.x / 8, d.y / 8, MarkMonster);
}

void StepSnake(SnakeRecord& s) {
    if (Trapped(s.x, s.y)) ClearSnake(s);
    // Frees the oldest body pixel before the test, while its entry still exists; GrowBody drops
    // that entry if the snake moves.
    if (s.maxBody > 0 && s.bodyLength == s.maxBody) {
        const std::int32_t ox = s.bodyX[s.bodyLength - 1], oy = s.bodyY[s.bodyLength - 1];
        WritePlayfieldPixel(ox, oy, MarkFree);
        RefreshRect(ox, oy, ox + 1, oy + 1);
    }
    const std::uint16_t v = At(s.x + s.dx, s.y + s.dy);
    // One step in 50 turns the snake whatever lies ahead, even the trail.
    const std::int32_t r = RandomBelow(50);
    if (v == MarkFree && r != 0) {
        GrowBody(s);
        s.x += s.dx;
        s.y += s.dy;
    } else if (v == MarkTrail && r != 0) {
        LastLifeTaker = LifeTaker::Snake;
        LoseLife();
    } else {
        // A snake standing still normally reads its own mark ahead, so it ends up here again until
        // it gets a speed.
        Turn(s.dx, s.dy, 3);
    }
    WritePlayfieldPixel(s.x, s.y, MarkSnake);
}

void StepEater(MonsterRecord& m) {
    EatAround(m.x, m.y);
    const std::uint16_t v = At(m.x + m.dx, m.y + m.dy);
    const std::int32_t r = RandomBelow(200);
    // Unlike the other kinds, an Eater also walks over picture pixels; only these marks stop it.
    const bool blocked = v == MarkWall || v == MarkMonster || v == MarkSnake || v == MarkTrail;
    if (!blocked && r != 0) {
        m.x += m.dx;
        m.y += m.dy;
    } else if (v == MarkTrail && r != 0) {
        LastLifeTaker = LifeTaker::Eater;
        LoseLife();
    } else {
        Turn(m.dx, m.dy, 5);
    }
    WritePlayfieldPixel(m.x, m.y, MarkMonster);
}

void StepChaser(MonsterRecord& m) {
    // With its own mark gone, a Chaser standing still reads free ground, and so reaches the
    // steering that can set it moving again.
    WritePlayfieldPixel(m.x, m.y, MarkFree);
    const std::uint16_t v = At(m.x + m.dx, m.y + m.dy);
    const std::int32_t r = RandomBelow(10);
    if (v == MarkFree && r != 0) {
        m.x += m.dx;
        m.y += m.dy;
        SteerTowardsPlayer(m);
    } else if (v == MarkTrail && r != 0) {
        LastLifeTaker = LifeTaker::Chaser;
        LoseLife();
    } else {
        Turn(m.dx, m.dy, 3);
    }
    WritePlayfieldPixel(m.x, m.y, MarkMonster);
}
