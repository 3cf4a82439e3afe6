// The ten best games: ranking, and the text the records file holds.
// Pure logic; record_files.h reads and writes the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GameRecord {
    std::int32_t score = 0;
    std::int32_t level = 1;  // the level reached, the first counting as 1
    std::int64_t date = 0;   // end of the game, seconds since 1970 (UTC)
    std::string journal;     // file name in the journals folder; empty: none kept
};

constexpr std::size_t RecordCount = 10;
constexpr std::size_t RecordsFileLimit = 4096;  // a longer file is not ours
// A damaged file is read this far for the whole lines in it.
constexpr std::size_t RecordsReadLimit = 1u << 20;

// Puts the game in its place, best first; among equal scores the earlier
// game stays ahead. Returns the place (0 the best) or -1 when the game does
// not make the ten. Records pushed out of the ten go to *dropped.
int InsertRecord(std::vector<GameRecord>& records, const GameRecord& game,
                 std::vector<GameRecord>* dropped);

// "quillory records 1", then one line per game:
// <score> <level> <YYYY-MM-DDTHH:MM:SSZ> <journal name, or - for none>
std::string FormatRecords(const std::vector<GameRecord>& records);
// The records of such a text; true when the text is whole and right. A text
// that is wrong anywhere (header, a line, order, more than ten games, a
// journal named twice, cut off) gives false, and *records holds what is
// whole in it: every valid line ended by its line break, a journal named
// only by its first line, best first, at most ten. A text of another
// version of the file ("quillory records 2") holds nothing this one reads.
bool ParseRecords(const std::string& text, std::vector<GameRecord>* records);

// A journal's name as the records keep it, e.g. 20261215T154719Z-1234.qrec;
// attempt > 0 adds "-<attempt + 1>" when that name was taken.
std::string JournalName(std::int64_t date, std::int32_t score, int attempt);
// Only names of that pattern are ever used as file names.
bool IsJournalName(const std::string& name);

// ISO 8601 UTC text of a date, and back (false unless exactly that form
// and a real date).
std::string FormatRecordDate(std::int64_t date);
bool ParseRecordDate(const std::string& text, std::int64_t* date);
