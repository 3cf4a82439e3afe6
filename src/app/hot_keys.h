// The keys that work on every screen: help, graphics speed, the table of
// the best games (where it is offered), music, sound effects and screendumps.
#pragma once

#include <cstdint>

extern std::int32_t ScreendumpCounter;  // screendumps written in this run; names the next

// repeat: an auto-repeat of a key still held.
void HandleHotKey(int virtualKey, bool repeat = false);
// Back to a fresh program's state: no screendump written, no help open.
void ResetHotKeys();
