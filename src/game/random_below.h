// The game's one way of drawing chance: a fresh number of the generator
// (SeedRandom's), modulo n, so a seed replays the same draws everywhere.
#pragma once

#include <cstdint>

#include "platform/win_api.h"

inline std::int32_t RandomBelow(std::int32_t n) { return Random15() % n; }
