// What the game-over picture shows besides itself: the final score, the
// level reached and the best score so far, in the status strip's digits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ddraw.h"

struct FinalNumbers {
    bool saved = true;        // the game was kept (see SetGameOverSaved)
    std::int32_t score = 0;
    std::int32_t level = 1;   // the level reached, the first counting as 1
    std::int32_t best = 0;    // the best score of the records (GameEnd::best)
    int place = -1;           // its place among the ten best games, 0 the best; -1: none
};
extern FinalNumbers GameOverNumbers;   // of the game that ended last

// Notes the numbers of the game that just ended, its place among the ten
// best and the best score to show (after it was kept: see GameEnd).
void SetGameOverNumbers(std::int32_t score, std::int32_t levelReached, int place, std::int32_t best);
// Notes whether the game that ended last was kept (its journal, its place
// in the records); when it was not, the picture says so.
void SetGameOverSaved(bool saved);
// That notice in the player's language; empty for a game that was kept.
const char* GameOverNoticeText();
// Draws the notice, centred below the numbers.
void DrawGameOverNotice(IDirectDrawSurface* target);
// GAMEOVER.PIX, or EGAMEOVER.PIX with English texts.
const char* GameOverPictureName();
// The line that says where the game ranks; empty when it did not enter.
std::string GameOverRankText();
// Draws the numbers, each centred under its label, and the rank line below
// them. The font lives only for the call: the game's own was released with
// the game.
void DrawGameOverNumbers(IDirectDrawSurface* target);
