// Where the table of the best games shows what: the picture paints the
// heading and the column labels, the game writes the rows, the notes and
// the keys in the text font (engine/display/text_font_layout.h).
#pragma once

#include <cstdint>

constexpr int TableColumnCount = 5;
// Centres of the columns (labels and rows): rank, score, level reached, date, time.
constexpr std::int32_t TableColumnCentres[TableColumnCount] = {100, 180, 268, 375, 488};
// The ranks end here, so that their dots stand in line from 1. to 10.
constexpr std::int32_t TableRankRight = 113;

constexpr std::int32_t TableLabelBaseline = 134;  // the column labels' text baseline
// Each row is a bar's height; the chosen one shows its bar.
constexpr std::int32_t TableFirstRowTop = 147, TableRowStep = 24;
constexpr std::int32_t TableBarLeft = 68, TableBarRight = 572;
// The text's cells start this far below the top of their row.
constexpr std::int32_t TableTextDrop = 2;
// The mark of the game just played ends this far inside the right end of its bar.
constexpr std::int32_t TableMarkMargin = 8;
// One line of notes below the rows (an empty table, a journal that fails): its cells' top.
constexpr std::int32_t TableNoteTop = 402;
// The keys that work, centred below the panel: their cells' top.
constexpr std::int32_t TableKeysTop = 445;
// The panel behind labels, rows and note.
constexpr std::int32_t TablePanelLeft = 56, TablePanelTop = 106;
constexpr std::int32_t TablePanelRight = 584, TablePanelBottom = 430;
