// A game played back in the window carries a small "REPLAY" mark in the
// bottom right corner for its whole length, and on its game-over picture.
// While the game plays, the key that fast-forwards is beside it, smaller
// ("Tab: x4"), or "x4" while it does. It is drawn on the visible surface
// after the game's own drawing and never read back, so it changes nothing
// of the game.
#pragma once

// After each step of the current screen: draws the mark when it is wanted
// and the screen may have changed since it was last drawn.
void ShowReplayMark();
// Something besides a screen step drew (a message was served): draw again.
void ReplayMarkStale();
// Gives back the mark's font (the program is closing; its surfaces go next).
void ReleaseReplayMark();
// Forgets the mark's font without giving it back: its display is gone (tests).
void ResetReplayMark();
