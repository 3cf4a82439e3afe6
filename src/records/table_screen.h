// The table of the ten best games, over the whole screen: F3 shows it on
// the title, menu, start and game-over pictures, Up and Down choose a row,
// Return watches that game's journal in the window, Esc or F3 goes back to
// the screen it was opened from, as that screen was.
#pragma once

#include <string>

// F3 (its repeats do nothing): opens the table where it is offered,
// closes it when it is up; elsewhere nothing.
void TableHotKey();
void TableHandler();
void TableRestoreHandler();

// A game watched from the table is under way.
bool WatchingFromTable();
// The watched game is over or a key ended it: the table again, its row still chosen.
void ReturnToTable();
// The game that just ended took this place among the ten (-1: none); the
// table marks it until the next game.
void NoteGameJustPlayed(int place);
// The program closes: whatever the table holds is freed.
void ReleaseTable();

// Back to a fresh program's state, releasing nothing (tests).
void ResetTable();
// What the table shows (tests): the chosen row (0 the best) and the line of notes.
int TableChosenRow();
const std::string& TableNote();
