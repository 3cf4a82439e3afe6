// Playing a journal back: the recorded game started again from its seed,
// each frame fed the recorded keys, and the recorded activations and pauses
// repeated where they happened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_keeping.h"
#include "records/game_journal.h"

// Starts the recorded game (paced: at the game's own speed, as in the
// window; unpaced: every frame at once).
void BeginReplay(const GameJournal& journal, bool paced);
// Before a replayed frame: the restores and graphics switches due there.
// A paced replay stops between them while a message waits, so that the
// window answers at any rate of events: false then, and the frame waits.
bool ApplyDueReplayEvents();
// The pause's step while replaying: the pause ends where it ended in the
// recorded game, after the restores and graphics switches due in it.
PauseStep ReplayPauseStep();
// Replays a journal as fast as it goes, on the display that is set up, and
// gives its final state as OutcomeReport lines. False with the reason when
// the journal is refused, or when the replay ends differently from the
// recorded game (the report then holds the replay's end).
bool VerifyReplay(const std::vector<std::uint8_t>& bytes, std::string* report, std::string* why);
bool VerifyReplayOf(const GameJournal& journal, std::string* report, std::string* why);
