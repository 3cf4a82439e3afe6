// Where the game-over picture shows the final numbers: the picture paints
// a label above each column, the game draws the number below it with the
// status strip's digits at twice their size, centred on the column.
#pragma once

#include <cstdint>

constexpr std::int32_t GameOverColumnCount = 3;
// Centres of the columns: final score, level reached, best score.
constexpr std::int32_t GameOverColumns[GameOverColumnCount] = {160, 320, 480};
constexpr std::int32_t GameOverLabelBaseline = 262;  // the labels' text baseline
constexpr std::int32_t GameOverNumberTop = 274;      // top edge of the digits
constexpr std::int32_t GameOverDigitScale = 2;       // digits at twice the strip's size
constexpr std::int32_t GameOverNoticeTop =
    426;  // below the keys panel: a game not saved is said here
// The panel behind labels and numbers.
constexpr std::int32_t GameOverPanelLeft = 64, GameOverPanelTop = 228;
constexpr std::int32_t GameOverPanelRight = 576, GameOverPanelBottom = 322;
// The line below the panel that says where the game ranks, centred (the
// top of its cells in the text font).
constexpr std::int32_t GameOverRankTop = 330;
