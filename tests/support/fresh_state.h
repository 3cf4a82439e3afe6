// The state of a program just started, for every test: one test program
// runs all its tests in one process, and no test may see what an earlier
// one left behind.
#pragma once

// The game's globals back to their values at program start.
void ResetGameState();
// The headless platform and the game's globals, as a fresh process has them.
void ResetToProgramStart();
