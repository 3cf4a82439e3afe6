// Where the monsters are, and the soak's shortcut for a level its bot
// could not win in time.
#pragma once

#include <cstdint>
#include <vector>

struct FieldPoint {
    std::int32_t x, y;
};

// The playfield pixel of every monster.
std::vector<FieldPoint> MonsterPixels();

// Claims free pixels as a capture would (the hidden picture's value on both
// playfield surfaces, counted in ClaimedPixels), row by row, keeping clear of
// the monsters and the player, until the given percentage is claimed. The
// game's own frame then finds the level won. Returns the pixels claimed.
std::int32_t ClaimFreeArea(std::int32_t percent);
