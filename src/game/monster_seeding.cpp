/*
 * Holds the monster records of all five kinds and fills them at random for a level. One parameter
 * sets how many of each kind there are, and only the first records up to each count are in use.
 * SeedMonsters must run before MoveMonsters, which hands each record in use to the step function
 * of its kind once per call.
 */
#include <algorithm>
#include <iterator>

#include "engine/display/display.h"
#include "game/monsters.h"
#include "game/random_below.h"

MonsterRecord Bouncers[MaxMonstersPerKind];
SnakeRecord Snakes[MaxMonstersPerKind];
DrifterRecord Drifters[MaxMonstersPerKind];
MonsterRecord Eaters[MaxMonstersPerKind];
MonsterRecord Chasers[MaxMonstersPerKind];
std::int32_t BouncerCount = 0;
std::int32_t SnakeCount = 0;
std::int32_t DrifterCount = 0;
std::int32_t EaterCount = 0;
std::int32_t ChaserCount = 0;

namespace {

// A direction of -1 or +1 (or -2 to 2 without 0 for span 5).
std::int32_t NonZero(std::int32_t span) {
    // Draws again until the result is not 0. Span 3 yields -1 or 1; a span of 1 could only yield 0
    // and would never end.
    std::int32_t d;
    do d = RandomBelow(span) - span / 2;
    while (d == 0);
    return d;
}

void SeedPosition(std::int32_t& x, std::int32_t& y) {
    x = RandomBelow(ScreenWidth - 4) + 2;
    y = RandomBelow(ScreenHeight - 4) + 2;
}

// One axis, chosen at random, moves by a non-zero step within the span.
void SeedAxis(MonsterRecord& m, std::int32_t span) {
    m.dx = m.dy = 0;
    if (RandomBelow(2) == 0)
        m.dx = NonZero(span);
    else
        m.dy = NonZero(span);
}

void SeedSnake(SnakeRecord& s, std::int32_t parameter) {
    // Parameter 3 allows 30 body pixels. The remainder keeps the value below MaxSnakeBody, and a
    // parameter of 20 wraps to 0, a snake without a body.
    s.maxBody = (10 * parameter) % 200;
    SeedPosition(s.x, s.y);
    // At most one axis moves. Both may come out 0, and the snake then stands until a step turns
    // it.
    s.dx = RandomBelow(3) - 1;
    s.dy = s.dx == 0 ? RandomBelow(3) - 1 : 0;
    s.bodyLength = 0;
}

void SeedDrifter(DrifterRecord& d) {
    // A pixel position in eighths: the 16 is an offset of two pixels.
    d.x = RandomBelow(ScreenWidth - 4) * 8 + 16;
    d.y = RandomBelow(ScreenHeight - 4) * 8 + 16;
    do {
        // Up to one whole pixel per step on either axis. Both are drawn again if one is 0, so the
        // path is always slanted.
        d.dx = RandomBelow(17) - 8;
        d.dy = RandomBelow(17) - 8;
    } while (d.dx == 0 || d.dy == 0);
}

template <typename T, std::size_t N>
void Clear(T (&records)[N]) {
    std::fill(std::begin(records), std::end(records), T{});
}

}  // namespace

void ResetMonsters() {
    Clear(Bouncers);
    Clear(Snakes);
    Clear(Drifters);
    Clear(Eaters);
    Clear(Chasers);
    BouncerCount = SnakeCount = DrifterCount = EaterCount = ChaserCount = 0;
}

void SeedMonsters(std::int32_t a) {
    // Parameter 1 gives a single Bouncer. Parameter 7 gives 5 Bouncers, 3 Snakes, 2 Drifters, 1
    // Eater and 1 Chaser. The clamp keeps the counts inside the arrays.
    BouncerCount = std::clamp(a - a / 3, 0, MaxMonstersPerKind);
    SnakeCount = std::clamp(a / 2, 0, MaxMonstersPerKind);
    DrifterCount = std::clamp(a / 3, 0, MaxMonstersPerKind);
    EaterCount = std::clamp(a / 4, 0, MaxMonstersPerKind);
    ChaserCount = std::clamp(a / 5, 0, MaxMonstersPerKind);
    for (std::int32_t i = 0; i < BouncerCount; ++i) {
        MonsterRecord& m = Bouncers[i];
        SeedPosition(m.x, m.y);
        m.dx = NonZero(3);
        m.dy = NonZero(3);
    }
    for (std::int32_t i = 0; i < SnakeCount; ++i) SeedSnake(Snakes[i], a);
    for (std::int32_t i = 0; i < DrifterCount; ++i) SeedDrifter(Drifters[i]);
    for (std::int32_t i = 0; i < EaterCount; ++i) {
        SeedPosition(Eaters[i].x, Eaters[i].y);
        SeedAxis(Eaters[i], 5);
    }
    for (std::int32_t i = 0; i < ChaserCount; ++i) {
        SeedPosition(Chasers[i].x, Chasers[i].y);
        SeedAxis(Chasers[i], 3);
    }
}

void MoveMonsters() {
    // Marks are written at once, so a monster stepped later meets the new positions of those
    // before it.
    for (std::int32_t i = 0; i < BouncerCount; ++i) StepBouncer(Bouncers[i]);
    for (std::int32_t i = 0; i < SnakeCount; ++i) StepSnake(Snakes[i]);
    for (std::int32_t i = 0; i < DrifterCount; ++i) StepDrifter(Drifters[i]);
    for (std::int32_t i = 0; i < EaterCount; ++i) StepEater(Eaters[i]);
    for (std::int32_t i = 0; i < ChaserCount; ++i) StepChaser(Chasers[i]);
}
