// The program started with --replay: a journal shown in the window in
// place of the title, or verified without one.
#pragma once

#include <string>

#include "records/game_journal.h"

// main() hands over the journal to be shown once the program has started.
void RequestReplay(const GameJournal& journal);
// main() could not read the file: the window says why, in place of the
// replay, and the program then ends with exit status 1.
void RefuseReplay(const std::string& file, const std::string& why);
// A replay was requested or refused.
bool ReplayRequested();
// Back to a fresh program's state: nothing requested or refused.
void ResetReplayLaunch();
// In place of the title screen: the requested journal plays at the game's
// pace, or the refusal is shown.
void StartRequestedReplay();
// A key that is no hot key, pressed during a replay: the replay ends and
// the title screen follows (the table, for a game watched from it). Tab
// does not end it: it fast-forwards.
void EndReplayByKey(int virtualKey);
// --replay FILE --verify: starts the program without window or sound
// device, replays the journal at once and shuts down again (VerifyReplay).
bool VerifyJournal(const GameJournal& journal, std::string* report, std::string* why);
