// Busy-waits on the keys or the clock become sleeps: polls pump the input
// and keep the window presented, and a run of polls that see nothing new
// sleeps a millisecond now and then, which the waiting program cannot tell
// from spinning.
#pragma once

void PacePoll();
// The main loop came round: the handler is not busy-waiting.
void EndPollStreak();
