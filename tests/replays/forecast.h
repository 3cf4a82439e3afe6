// Where the monsters will be while the player walks to a line and draws
// it: each kind's step on the playfield as it stands, other monsters and
// the random turns left out, and whether a line is safe from them (or,
// for a hunt, meets the hunted kind first).
#pragma once

#include <cstdint>
#include <vector>

#include "replays/field_view.h"

enum class MonsterKind { Bouncer, Snake, Drifter, Eater, Chaser };
constexpr int MonsterKindCount = 5;
const char* MonsterKindName(MonsterKind kind);

// A monster as the player sees it; a drifter's position and speed are in
// eighths of a pixel.
struct Mover {
    MonsterKind kind;
    std::int32_t x, y, dx, dy;
    std::int32_t PixelX() const { return kind == MonsterKind::Drifter ? x / 8 : x; }
    std::int32_t PixelY() const { return kind == MonsterKind::Drifter ? y / 8 : y; }
};
// Every monster of the level, in the order the game moves them.
std::vector<Mover> Movers();

namespace scripted {

struct Line {
    Point start;
    int dir;
    int length;      // steps to the first claimed pixel
    int walkFrames;  // frames before the line begins
};

// A box drawn as three sides out from claimed ground: the pixels it covers.
struct Box {
    std::int32_t x0, y0, x1, y1;
};

// The level has monsters of this kind (a MonsterKind as int).
bool Present(int kind);
// Safe: no monster comes near. Hunting a kind present: that kind touches
// the line first.
bool Acceptable(const std::vector<Mover>& movers, const Line& line, int hunted);
// No monster comes near the box while it is drawn.
bool BoxSafe(const std::vector<Mover>& movers, const Box& box, Point start, int walkFrames,
             int drawFrames);

}  // namespace scripted
