// Holding Tab while a game is watched plays it four times as fast. The
// game's frames and pauses then keep to a clock that runs four times as
// fast as the real one: every frame comes, in the same order with the same
// keys, only sooner. The music follows at its own pitch; each effect still
// sounds on the frame that plays it.
#pragma once

#include <cstdint>

constexpr std::uint32_t ReplayFastSpeed = 4;

// Once a pass of the main loop, after the screen's step: starts or ends the
// fast-forward as Tab is held or not while a game is watched in the window
// (and the window is active).
void FollowReplaySpeed();
bool ReplayFastForward();
// The time the game's frames and pauses keep to (GameClock).
std::uint32_t ReplayClock();

// Back to a fresh program's state (tests).
void ResetReplaySpeed();
