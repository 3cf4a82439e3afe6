// Where finished games are kept: last.qrec (the last game) and best.qrec
// (the best score so far) in the player's state directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/game_journal.h"

// "${XDG_STATE_HOME:-~/.local/state}/quillory".
std::string JournalDirectory();
// Saves a finished game as last.qrec, and as best.qrec when its score beats
// the kept one (a missing or unreadable best.qrec is beaten by any game).
// Both are replaced whole or not at all.
void SaveFinishedJournal(const std::vector<std::uint8_t>& bytes, std::int32_t score);
// Reads and decodes a journal file; false with the reason otherwise.
bool LoadJournalFile(const std::string& path, GameJournal* journal, std::string* why);
