// The game's screen: starting a game, the paced frame of play, pause,
// rebuilding after a switch away, and the way out to the game-over picture.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"
#include "shared/app_state.h"

extern std::uint32_t LastFrameTime;        // time of the last frame that ran
extern std::uint8_t ViewerActive;          // the level is won; frames run the viewer
extern IDirectDrawSurface* PausedSurface;  // PAUSED.PIX, for the whole game
extern std::uint8_t GameInProgress;        // a game's resources exist
extern std::uint32_t PauseStartTime;       // time the pause began

// Milliseconds between two frames.
constexpr std::uint32_t FrameInterval = 25;
// A frame less late than this keeps the frames' grid; a later one restarts it.
constexpr std::uint32_t FrameCatchUpMs = 4 * FrameInterval;

// Back to a fresh program's state, releasing nothing.
void ResetGameFrame();
void StartNewGame();
void GameFrame();
// One frame of play or of the viewer, whatever the time: GameFrame runs it
// every 25 ms, a verification as fast as it can.
void RunGameFrame();
void PauseHandler();
void GameRestoreHandler();
// The game after a switch away: redrawn, or its level started again when
// surfaces lost their contents.
void RestoreGame(bool surfacesLost);
// The game is over: its journal finished, the game kept in the records,
// its resources released, and the screen that follows shown (GameEnded).
void EndGame();
// Finishes the journal of the game under way (saved as the last game) and
// keeps the game in the records; nothing while no game is recorded. Gives
// the screen that follows.
HandlerFunction FinishGame();
// Releases a game's resources, showing nothing.
void ReleaseGame();
// The common tail of a new game, a next level and a rebuild.
void StartLevel();
