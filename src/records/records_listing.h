// The records as text for the command line, and where a record's journal lies.
#pragma once

#include <string>
#include <vector>

#include "records/records.h"

// The full path of a record's journal in the journals folder of `directory`;
// empty when the record keeps none, or when it or the folder is a link.
std::string KeptJournalPath(const std::string& directory, const GameRecord& record);
// Whether that journal is there, a file to watch or save.
bool JournalKept(const std::string& directory, const GameRecord& record);
// One game a line, tab-separated: rank (1 the best), score, level reached,
// date (ISO 8601, UTC), the journal's full path (empty when none is kept).
std::string RecordsListing(const std::vector<GameRecord>& records, const std::string& directory);
