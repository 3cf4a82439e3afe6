// The player: movement, the line it draws, lives and points.
#pragma once

#include <cstdint>

#include "game/frame_keys.h"

struct PlayerRecord {
    std::uint8_t drawing;  // drawing a line in free area
    std::int32_t x;        // column, 1 to ScreenWidth - 2
    std::int32_t y;        // row, 1 to ScreenHeight - 2
    std::int32_t score;
    std::int32_t lives;
    std::int32_t startX;  // first free pixel of the current line
    std::int32_t startY;
};

extern PlayerRecord PlayerState;      // the one player of the game
extern std::uint8_t GameOverPending;  // the last life is lost; the frame ends the game

// What took the last life. Play never reads it; tools that watch a game
// (the scripted players of the tests) tell the monster kinds apart by it.
enum class LifeTaker : std::uint8_t {
    None,
    OwnLine,
    MonsterPixel,
    Bouncer,
    Snake,
    Drifter,
    Eater,
    Chaser
};
extern LifeTaker LastLifeTaker;

// Back to a fresh program's state: no player, no points, nothing lost yet.
void ResetPlayerState();
// A level starts: the player on the top edge, drawing nothing.
void ResetPlayer();
// One step of the player with the frame's keys.
void StepPlayer(FrameKeys keys);
void LoseLife();
// Adds points; crossing a multiple of 5000 grants one life per call.
void AddScore(std::int32_t points);
