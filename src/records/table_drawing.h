// What the game writes over the table's picture: the rows, the chosen
// row's bar, the mark of the game just played, the line of notes and the
// keys that work, all in the text font.
#pragma once

#include <string>
#include <vector>

#include "records/records.h"

struct TableContents {
    const std::vector<GameRecord>& rows;  // best first
    int chosen;                           // the row with the bar
    int justPlayed;                       // the row marked new; -1: none
    const std::string& note;              // one line below the rows; may be empty
    bool journalKept;                     // the chosen game's journal is there
};

// Draws them onto the back buffer; the picture is already there.
void DrawTableContents(const TableContents& contents);
