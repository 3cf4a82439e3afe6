// Where the table of the best games shows what: the picture paints the
// heading, the column labels and the key hints, the game writes the rows
// with the status strip's font (cells of 11 x 14) into the columns below.
#pragma once

#include <cstdint>

constexpr std::int32_t TableCharWidth = 11, TableCharHeight = 14;

// The columns: left edge and width in characters.
struct TableColumn {
    std::int32_t left;
    std::int32_t chars;
};
constexpr int TableColumnCount = 5;
// Rank, score, level reached, date, time.
constexpr TableColumn TableColumns[TableColumnCount] = {
    {84, 3}, {148, 6}, {256, 3}, {332, 10}, {474, 5}};
// The mark of the game just played, right of the time.
constexpr std::int32_t TableTagLeft = 536;

constexpr std::int32_t TableLabelBaseline = 134;   // the column labels' text baseline
constexpr std::int32_t TableFirstRowTop = 152;     // top of the first row's characters
constexpr std::int32_t TableRowStep = 24;
// The chosen row's bar reaches this far above and below its characters.
constexpr std::int32_t TableBarMargin = 5;
// One line of notes below the rows (an empty table, a journal that fails).
constexpr std::int32_t TableNoteTop = 404;
// The panel behind labels, rows and note.
constexpr std::int32_t TablePanelLeft = 56, TablePanelTop = 106;
constexpr std::int32_t TablePanelRight = 584, TablePanelBottom = 430;
