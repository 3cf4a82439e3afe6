// Where finished games are kept: last.qrec (the last game) and best.qrec
// (the best game of the records) in the player's state directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/game_journal.h"

// "${XDG_STATE_HOME:-~/.local/state}/quillory".
std::string JournalDirectory();
// Saves a finished game as last.qrec, replaced whole or not at all; false
// (told on standard error) when it could not be.
bool SaveLastJournal(const std::vector<std::uint8_t>& bytes);
// Makes best.qrec hold the journal of the records' best game, unless it does.
void SaveBestJournal(const std::vector<std::uint8_t>& bytes);
// Reads and decodes a journal file; false with the reason otherwise.
bool LoadJournalFile(const std::string& path, GameJournal* journal, std::string* why);
