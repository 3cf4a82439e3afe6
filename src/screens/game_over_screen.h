// The game-over picture shown when a game ends, until Esc, Return or Space
// leads back to the title; besides itself it shows the final score, the
// level reached and the best score so far, in the status strip's digits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ddraw.h"

class Picture;

struct FinalNumbers {
    bool saved = true;  // the game was kept (its journal, its place); when not, the picture says so
    bool watched =
        false;  // the game was watched in the window: the picture carries the replay mark
    std::int32_t score = 0;
    std::int32_t level = 1;  // the level reached, the first counting as 1
    std::int32_t best = 0;   // the best score of the records (see GameEnded)
    int place = -1;          // its place among the ten best games, 0 the best; -1: none
};
extern FinalNumbers GameOverNumbers;  // of the game that ended last
extern Picture* GameOverPicture;      // while the game-over picture is up

// Shows the picture with the numbers of the game that just ended (and was
// released), after it was kept: see GameEnded.
void ShowGameOver(const FinalNumbers& numbers);
// Back to a fresh program's state, releasing nothing.
void ResetGameOver();
void GameOverHandler();
void GameOverRestoreHandler();
// Releases a game's resources, and the game-over picture when that is up,
// showing nothing.
void AbandonGame();

// The notice of a game that was not kept, in the player's language; empty
// for a game that was kept.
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
