// What the game asks of whoever keeps its games (records/ answers it): each
// frame of play takes one value of what the player did, from the keys held
// while the game is recorded and from the journal while one is replayed;
// what happens between frames (a pause's end, a switch away) is recorded or
// repeated the same way; and a game that ended is kept. The game reads the
// player only through these, never a key of its own.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/frame_keys.h"
#include "shared/app_state.h"

// A new game starts: its journal begins (a replayed game records nothing).
void GameStarted();
// Before each frame: a replay's events due there are done again, then the
// keys this frame sees are taken, recorded or read from the journal.
// NoneLeft when the replay has no frame left: the game ends there. Wait when
// a replay in the window stopped between its events for a waiting message
// (it answers at any rate of events): the frame comes again on the next pass.
enum class FrameTake { Taken, Wait, NoneLeft };
FrameTake TakeFrameKeys(FrameKeys* keys);
// Busy-waits until none of the keys is held, so one press acts once; the
// keys of a replayed frame were never held down.
void WaitForFrameKeysReleased(std::initializer_list<int> keys);
// Each pass of the pause: Leave when P ends it (recorded with its length),
// or where it ended in the replayed game; NoneLeft when the replayed game
// was closed in it.
enum class PauseStep { Stay, Leave, NoneLeft };
PauseStep TakePauseStep();
// Back after a switch away: a recorded game notes it and is redrawn, or
// rebuilt when surfaces lost their contents; a replayed one is redrawn (its
// journal's own restores rebuild it), and a real loss ends it.
enum class RestoreStep { Redraw, Rebuild, End };
RestoreStep TakeRestore(bool surfacesLost);
// The player reached this level (0 the first); a replayed game's levels are
// none the player reached.
void LevelReached(std::int32_t levelIndex);
// The time the game's frames and pauses keep to: timeGetTime, except while
// a watched game is fast-forwarded, when it runs four times as fast.
std::uint32_t GameClock();
// The game ended (game over, or the program closes during it): its journal
// is finished and the game kept in the records. Call while the game's
// playfield still exists: the journal keeps the state it ended in. Gives
// the screen that follows: the game-over picture, its numbers noted, or
// the table of the best games a watched game was started from.
HandlerFunction GameEnded(std::int32_t score, std::int32_t levelReached);
// Back to a fresh program's state: no game has ended yet.
void ResetGameKeeping();
