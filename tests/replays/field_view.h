// The scripted player's view of the playfield: positions, the four
// directions of the arrow keys and the pixels of LivePlayfield.
#pragma once

#include <cstdint>

#include "engine/display/display.h"
#include "game/playfield.h"

namespace scripted {

struct Point {
    std::int32_t x, y;
};

// Right, down, left, up: the player's order of the arrow keys.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

// Outside the playfield reads as wall, as the game's own reads do.
inline std::uint16_t At(std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return MarkWall;
    return LivePlayfield->Pixels()[static_cast<std::size_t>(y) * ScreenWidth + x];
}

// Pixels a monster may stand on: the free area and the monsters in it.
inline bool Open(std::uint16_t v) { return v == MarkFree || v == MarkMonster || v == MarkSnake; }

}  // namespace scripted
