// The player: movement, the line it draws, lives and points.
#pragma once

#include <cstdint>

struct PlayerRecord {
    std::uint8_t drawing;  // drawing a line in free area
    std::int32_t x;        // column, 1 to ScreenWidth - 2
    std::int32_t y;        // row, 1 to ScreenHeight - 2
    std::int32_t score;
    std::int32_t lives;
    std::int32_t startX;   // first free pixel of the current line
    std::int32_t startY;
};

extern PlayerRecord PlayerState;     // the one player of the game
extern std::uint8_t GameOverPending; // the last life is lost; the frame ends the game

void ResetPlayer();
void StepPlayer();
void LoseLife();
// Adds points; crossing a multiple of 5000 grants one life per call.
void AddScore(std::int32_t points);
