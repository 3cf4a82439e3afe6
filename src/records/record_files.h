// The records file of the ten best games and the journals kept for them,
// in ${XDG_DATA_HOME:-~/.local/share}/quillory: "records" and "journals/".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"

std::string RecordsDirectory();
// The records as stored: none when the file is missing; of a damaged file,
// the games that are whole in it (see ParseRecords).
std::vector<GameRecord> LoadRecords();
// Keeps a finished game: its journal as last.qrec, and when it makes the
// ten it is recorded with the time now and a non-empty journal is kept for
// it in journals/ (a new file, never one that exists). A damaged records
// file is kept as records.damaged before the cleaned table replaces it.
// Journals of games pushed out of the ten are deleted, unless the file was
// damaged (it may have named them). best.qrec follows the table's best game.
// Each failed save is told on standard error. Replays are not games: the
// caller leaves them out.
struct KeptGame {
    int place = -1;     // its place among the ten, 0 the best; -1: not among them
    bool saved = true;  // false: last.qrec, the records or the game's journal could not be written
};
KeptGame KeepFinishedGame(std::int32_t score, std::int32_t levelReached,
                          const std::vector<std::uint8_t>& journal);
// The best recorded score, 0 with no records.
std::int32_t BestScore();
// best.qrec made to agree with the table's best game (at the start of a run).
void AgreeBestJournal();

// Tests: every game ends at this time, seconds since 1970 (-1: the clock).
void SetRecordTime(std::int64_t seconds);
// Back to a fresh program's state: games end at the clock's time.
void ResetRecordFiles();
