// A finger on the screen, for a player without keys: held, it steers the
// player toward it along the axis of the larger distance, as a held arrow
// key would; lifted, the arrow is let go. A tap (short, without moving) is
// Return. Positions are in the picture's pixels (640 x 480).
#pragma once

#include "platform/win_types.h"

void TouchDown(int x, int y, DWORD now);
void TouchMove(int x, int y);
void TouchUp(DWORD now);
// After each pump of the input: the arrow held follows the finger, and a
// tap's Return is let go once the game has seen it.
void FollowTouch(DWORD now);

// The game, in each frame of play: where the point it moves now is. Touch
// steers only while such a point is known (at most a few frames old).
void NoteSteeredPoint(int x, int y);

// Back to no finger and no point (for a fresh platform between tests).
void ResetTouch();
