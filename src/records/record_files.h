// The records file of the ten best games and the journals kept for them,
// in ${XDG_DATA_HOME:-~/.local/share}/quillory: "records" and "journals/".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"

std::string RecordsDirectory();
// The records as stored; none when the file is missing or damaged (the next
// game that ends writes it afresh).
std::vector<GameRecord> LoadRecords();
// Counts a finished game: when it makes the ten it is recorded with the
// time now, and a non-empty journal is kept for it in journals/ (a new file,
// never one that exists). Journals of games pushed out of the ten are
// deleted. Replays are not games: the caller leaves them out.
struct KeptGame {
    int place = -1;      // its place among the ten, 0 the best; -1: not among them
    bool saved = true;   // false: the records file could not be written
};
KeptGame KeepFinishedGame(std::int32_t score, std::int32_t levelReached, const std::vector<std::uint8_t>& journal);
// The best recorded score, 0 with no records.
std::int32_t BestScore();

// Tests: every game ends at this time, seconds since 1970 (-1: the clock).
void SetRecordTime(std::int64_t seconds);
