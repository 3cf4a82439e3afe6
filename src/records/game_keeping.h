// The game core's one door to what is kept of its games beyond the rules:
// each frame's keys go into the game's journal (or come out of the journal
// being replayed), the events between frames with them, and a game that
// ended goes into the records.
#pragma once

#include <cstdint>

#include "records/game_journal.h"
#include "shared/app_state.h"

// A new game starts: its journal begins (a replayed game records nothing).
void GameStarted();
// Before each frame: a replay's events due there are done again, then the
// keys this frame sees are taken, recorded or read from the journal.
// NoneLeft when the replay has no frame left: the game ends there. Wait when
// a replay in the window stopped between its events for a waiting message
// (it answers at any rate of events): the frame comes again on the next pass.
enum class FrameKeys { Taken, Wait, NoneLeft };
FrameKeys TakeFrameKeys();
// A key as this frame's snapshot holds it (held now, when no game is
// recorded or replayed).
bool GameKeyDown(int virtualKey);
// Something between two frames that a replay must repeat.
void RecordEvent(JournalEventKind kind, std::uint32_t value);
bool ReplayRunning();
// The time the game's frames and pauses keep to: timeGetTime, except while
// a watched game is fast-forwarded, when it runs four times as fast.
std::uint32_t GameClock();
// The pause handler's step while replaying: the pause ends where it ended
// in the recorded game.
void ReplayPauseStep();

struct GameEnd {
    int place = -1;        // the game's place among the ten best, 0 the best; -1: not among them
    bool saved = true;     // false: the records could not be written
    // The best score of the records; a game played counts even when it
    // could not be stored, a watched one is no new game.
    std::int32_t best = 0;
    // What follows in place of the game-over picture (a game watched from
    // the table of the best games goes back to it); null: the game-over picture.
    HandlerFunction next = nullptr;
};
// The game ended (game over, or the program closes during it): its journal
// is finished and the game kept in the records. Call while the game's
// playfield still exists: the journal keeps the state it ended in.
GameEnd GameEnded(std::int32_t score, std::int32_t levelReached);
// The last game that ended was watched in the window: its game-over
// picture carries the replay mark.
bool LastGameWatched();
