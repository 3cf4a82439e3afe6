// Busy-waits on the keys or the clock become sleeps: polls pump the input
// and keep the window presented, and a run of polls that see nothing new
// sleeps a millisecond now and then, which the waiting program cannot tell
// from spinning.
#pragma once

#include "platform/win_types.h"

void PacePoll();
// A reading of the clock, paced the same way; returns the time.
DWORD PaceClockPoll();
// Input was just taken in by a wait: polls in the same millisecond need
// not pump again.
void NotePumped();
// The main loop came round: the handler is not busy-waiting, and the
// handler's pass, if one was begun, is over.
void EndPollStreak();
// The main loop found no message: it calls the screen's handler next.
void BeginHandlerPass();

// The program read the clock (now): it is timing something, so idle passes
// keep to the millisecond, or to the frames of a screen that draws at the
// game's pace (game_pace.h).
void NoteClockRead(DWORD now);
// How long an idle loop pass may wait for input: a millisecond while the
// program times something or draws, growing to a few milliseconds while it
// only watches the keys (a still title screen then costs next to nothing).
int IdleWaitMs();
// Input arrived: the next idle wait is short again.
void NoteInput();

// timeBeginPeriod (change 1) and timeEndPeriod (-1): while a period finer
// than the frames' is asked for, a wait for the next frame lasts at most
// that long. False for a period out of range (0, or longer than a frame;
// before the pace is told, than the longest idle wait), or one ended but
// not begun.
bool AskFinePeriod(UINT periodMs, int change);

// Back to the state at program start (for a fresh platform between tests).
void ResetPollPacing();
