/*
 * Predicts monster movement by stepping private copies over the live playfield and testing each
 * position against a planned line or box. Movers takes a snapshot of the game's records;
 * Acceptable and BoxSafe then advance each copy alone, three steps a frame, from the walk through
 * to the end of the drawing. The playfield is only read, so neither the planned line nor the
 * monsters' own moves change what later steps meet.
 */
#include "replays/forecast.h"

#include <algorithm>
#include <cstdlib>

#include "game/monsters.h"

namespace scripted {
namespace {

bool Free(std::int32_t x, std::int32_t y) { return Open(At(x, y)); }

// A Bouncer or Drifter that is blocked spends the step turning: dx flips if the sideways pixel is
// closed, otherwise dy.
void StepMover(Mover& m, Point target) {
    switch (m.kind) {
    case MonsterKind::Bouncer:
    case MonsterKind::Drifter: {
        // Drifters count in eighths, so the sum is divided before the lookup: x 80 with dx 12
        // tests pixel 92 / 8 = 11.
        const int s = m.kind == MonsterKind::Drifter ? 8 : 1;
        if (Free((m.x + m.dx) / s, (m.y + m.dy) / s)) {
            m.x += m.dx;
            m.y += m.dy;
        } else if (!Free((m.x + m.dx) / s, m.y / s)) {
            m.dx = -m.dx;
        } else {
            m.dy = -m.dy;
        }
        break;
    }
    case MonsterKind::Snake:
        if (Free(m.x + m.dx, m.y + m.dy)) m.x += m.dx, m.y += m.dy;
        break;
    case MonsterKind::Eater: {
        // Unlike the others, an Eater also enters claimed ground; just walls and monster marks
        // stop it.
        const std::uint16_t v = At(m.x + m.dx, m.y + m.dy);
        if (v != MarkWall && v != MarkMonster && v != MarkSnake) m.x += m.dx, m.y += m.dy;
        break;
    }
    case MonsterKind::Chaser: {
        // The Chaser moves in its old direction first and turns afterwards, so a turn shows one
        // step later. Equal distances keep the direction.
        if (Free(m.x + m.dx, m.y + m.dy)) m.x += m.dx, m.y += m.dy;
        const std::int32_t ax = std::abs(target.x - m.x), ay = std::abs(target.y - m.y);
        if (ax < ay) m.dx = 0, m.dy = target.y < m.y ? -1 : 1;
        if (ax > ay) m.dy = 0, m.dx = target.x < m.x ? -1 : 1;
        break;
    }
    }
}

Point PixelOf(const Mover& m) { return {m.PixelX(), m.PixelY()}; }

// How near a monster of each kind may come to the line: the random ones
// get room for a turn.
int Margin(MonsterKind kind) {
    switch (kind) {
    case MonsterKind::Bouncer:
    case MonsterKind::Drifter: return 3;
    case MonsterKind::Chaser: return 4;
    default: return 6;
    }
}

// Chebyshev distance from p to the first n pixels of the line.
std::int32_t DistanceToLine(Point p, const Line& line, int n) {
    // The start pixel is left out, so n must be at least 1. From (20, 1) downwards with n = 5 the
    // span is y 2 to 6, and (25, 10) lies max(5, 4) = 5 away.
    const Point a = {line.start.x + kDx[line.dir], line.start.y + kDy[line.dir]};
    const Point b = {line.start.x + kDx[line.dir] * n, line.start.y + kDy[line.dir] * n};
    const std::int32_t lx = std::min(a.x, b.x), hx = std::max(a.x, b.x);
    const std::int32_t ly = std::min(a.y, b.y), hy = std::max(a.y, b.y);
    const std::int32_t dx = p.x < lx ? lx - p.x : p.x > hx ? p.x - hx : 0;
    const std::int32_t dy = p.y < ly ? ly - p.y : p.y > hy ? p.y - hy : 0;
    return std::max(dx, dy);
}

// The first step at which a monster comes within its margin (0 for the
// hunted kind: it has to touch the line), or -1; who it is in *kind.
int FirstContact(const std::vector<Mover>& movers, const Line& line, int hunted,
                 MonsterKind* kind) {
    // A partly used last frame counts whole: 2 walking frames and length 10 give 3 * (2 + 4) = 18
    // steps.
    const int steps = 3 * (line.walkFrames + (line.length + 2) / 3);
    int first = -1;
    for (Mover m : movers) {
        const bool hunt = static_cast<int>(m.kind) == hunted;
        // Later movers are followed only up to the earliest contact so far, so on a tie the mover
        // listed first wins.
        for (int k = 0; k < steps && (first < 0 || k < first); ++k) {
            StepMover(m, line.start);
            const int margin = hunt ? 0 : Margin(m.kind);
            // With 2 walking frames, k = 5 gives 0 and is skipped, k = 6 gives 1. At line.length
            // the line has reached claimed ground and is closed.
            const int drawn = 3 * (k / 3 - line.walkFrames) + k % 3 + 1;
            if (drawn < 1 || drawn >= line.length) continue;
            if (DistanceToLine(PixelOf(m), line, drawn) <= margin) {
                first = k;
                *kind = m.kind;
            }
        }
    }
    return first;
}

template <typename Record>
void AddMovers(std::vector<Mover>& all, MonsterKind kind, const Record* records,
               std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        all.push_back({kind, records[i].x, records[i].y, records[i].dx, records[i].dy});
}

}  // namespace

bool Present(int kind) {
    // The order must match MonsterKind, which indexes it.
    const std::int32_t counts[MonsterKindCount] = {BouncerCount, SnakeCount, DrifterCount,
                                                   EaterCount, ChaserCount};
    return kind >= 0 && kind < MonsterKindCount && counts[kind] > 0;
}

bool Acceptable(const std::vector<Mover>& movers, const Line& line, int hunted) {
    MonsterKind kind = MonsterKind::Bouncer;
    // A hunted kind that is absent becomes -1, so every kind keeps its full margin and the line
    // must be safe.
    const int contact = FirstContact(movers, line, Present(hunted) ? hunted : -1, &kind);
    if (!Present(hunted)) return contact < 0;
    return contact >= 0 && static_cast<int>(kind) == hunted;
}

bool BoxSafe(const std::vector<Mover>& movers, const Box& box, Point start, int walkFrames,
             int drawFrames) {
    for (Mover m : movers) {
        const int margin = Margin(m.kind) + 2;
        for (int k = 0; k < 3 * (walkFrames + drawFrames); ++k) {
            StepMover(m, start);
            // Checking starts two frames before the drawing: with 10 walking frames, at step 24
            // instead of 30.
            if (k < 3 * walkFrames - 6) continue;
            const Point p = PixelOf(m);
            if (p.x >= box.x0 - margin && p.x <= box.x1 + margin && p.y >= box.y0 - margin &&
                p.y <= box.y1 + margin)
                return false;
        }
    }
    return true;
}

}  // namespace scripted

using namespace scripted;

std::vector<Mover> Movers() {
    std::vector<Mover> all;
    AddMovers(all, MonsterKind::Bouncer, Bouncers, BouncerCount);
    AddMovers(all, MonsterKind::Snake, Snakes, SnakeCount);
    AddMovers(all, MonsterKind::Drifter, Drifters, DrifterCount);
    AddMovers(all, MonsterKind::Eater, Eaters, EaterCount);
    AddMovers(all, MonsterKind::Chaser, Chasers, ChaserCount);
    return all;
}

const char* MonsterKindName(MonsterKind kind) {
    static const char* const names[MonsterKindCount] = {"bouncer", "snake", "drifter", "eater",
                                                        "chaser"};
    return names[static_cast<int>(kind)];
}
