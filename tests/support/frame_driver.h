// Runs the game's screen handlers as the main loop would, one frame apart
// on the virtual clock.
#pragma once

#include <cstdint>

// Lets a frame's worth of time pass and calls the current handler.
void RunFrame();
void RunFrames(int n);
// Presses a key now and releases it after holdMs of virtual time.
void TapNow(int virtualKey, std::uint32_t holdMs = 60);
