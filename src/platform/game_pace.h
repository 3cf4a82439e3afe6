// The pace of the game's frames, told to the platform layer once: each
// frame is due one interval after the last was due, and only a frame
// catchUpMs late or more starts that grid afresh from its own time. Idle
// loop passes sleep until the next frame may be due (poll_pacing.cpp);
// until the pace is told they look again each millisecond.
#pragma once

#include "platform/win_types.h"

// An interval of 0 tells no pace.
void SetGamePace(DWORD intervalMs, DWORD catchUpMs);
