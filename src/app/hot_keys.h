// The keys that work on every screen: help, graphics speed, music, sound
// effects and screendumps.
#pragma once

#include <cstdint>

extern std::int32_t ScreendumpCounter;  // screendumps written in this run; names the next

void HandleHotKey(int virtualKey);
