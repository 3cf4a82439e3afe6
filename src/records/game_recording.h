// Every game is recorded as it is played, and a recorded game can be
// played again exactly. Both rest on one rule: the keys a frame of the game
// sees are taken once, at the frame's start, from the keyboard while
// recording and from the journal while replaying, and the frame reads
// nothing but that value (FrameKeys).
#pragma once

#include <cstdint>
#include <vector>

#include "game/frame_keys.h"
#include "records/game_journal.h"

// At the start of each frame that runs, after the replay's due events
// (TakeFrameKeys does both): the keys held now, recorded, or the replayed
// frame's keys. False when a replay has no frame left.
bool TakeRecordedFrameKeys(FrameKeys* keys);
// Something between two frames that a replay must repeat.
void RecordEvent(JournalEventKind kind, std::uint32_t value);

// A new game starts recording (not while replaying).
void StartRecording();
// The game has ended (game over, or the program closes during it): stops
// recording, stores the final state and returns the journal's bytes (for
// KeepFinishedGame). While replaying it ends the
// replay and keeps the final state for ReplayOutcome; empty then, and when
// nothing was recorded.
std::vector<std::uint8_t> FinishJournal();

// Replaying: paced replays keep the recorded pauses' lengths, unpaced ones
// (the verification) run everything at once.
void StartReplayOf(const GameJournal& journal, bool paced);
bool ReplayRunning();
bool ReplayPaced();
// Ends the replay without a final state (a key ended it); the options it
// changed are given back.
void StopReplay();
// The next event that is due before the coming frame, without taking it.
bool PeekDueEvent(JournalEvent* event);
void DropDueEvent();
// The state the last replay ended in, and whether one has ended.
const GameOutcome& ReplayOutcome();
bool ReplayFinished();

// Back to a fresh program's state (tests).
void ResetRecording();
