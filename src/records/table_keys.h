// The line of keys below the table of the best games: only what can be
// done with the rows shown and the game chosen, in the player's language
// (Windows-1252, the arrows as the text font has them).
#pragma once

#include <string>

// rows: how many games the table shows; journalKept: the chosen game's
// journal is there to be watched and saved.
std::string TableKeysText(int rows, bool journalKept);
