#include "records/record_files.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/user_files.h"

namespace {

constexpr int JournalAttempts = 100;
std::int64_t fixedTime = -1;

std::string RecordsPath() { return RecordsDirectory() + "/records"; }
std::string JournalsDirectory() { return RecordsDirectory() + "/journals"; }

// The path of a journal the records name; empty for a name that is not one
// of ours, so nothing stored in the file is ever taken as a path.
std::string JournalPath(const std::string& name) {
    return IsJournalName(name) ? JournalsDirectory() + "/" + name : std::string();
}

// Writes the journal under a name nobody has taken; its name, or empty.
std::string WriteJournal(std::int64_t date, std::int32_t score, const std::vector<std::uint8_t>& journal) {
    if (journal.empty() || !MakeDirectories(JournalsDirectory())) return "";
    for (int attempt = 0; attempt < JournalAttempts; ++attempt) {
        const std::string name = JournalName(date, score, attempt);
        errno = 0;
        std::FILE* file = std::fopen(JournalPath(name).c_str(), "wbx");
        if (!file) {
            if (errno == EEXIST) continue;
            return "";
        }
        const bool written = std::fwrite(journal.data(), 1, journal.size(), file) == journal.size();
        if (std::fclose(file) == 0 && written) return name;
        std::remove(JournalPath(name).c_str());
        return "";
    }
    return "";
}

void DeleteJournal(const std::string& name) {
    const std::string path = JournalPath(name);
    if (!path.empty()) std::remove(path.c_str());
}

}  // namespace

std::string RecordsDirectory() {
    return GameUserDirectory("XDG_DATA_HOME", ".local/share");
}

std::vector<GameRecord> LoadRecords() {
    std::vector<std::uint8_t> bytes;
    std::vector<GameRecord> records;
    if (ReadUserFile(RecordsPath(), RecordsFileLimit, &bytes))
        ParseRecords(std::string(bytes.begin(), bytes.end()), &records);
    return records;
}

KeptGame KeepFinishedGame(std::int32_t score, std::int32_t levelReached, const std::vector<std::uint8_t>& journal) {
    std::vector<GameRecord> records = LoadRecords();
    GameRecord game;
    game.score = score < 0 ? 0 : score;
    game.level = levelReached < 1 ? 1 : levelReached;
    game.date = fixedTime >= 0 ? fixedTime : static_cast<std::int64_t>(std::time(nullptr));
    std::vector<GameRecord> dropped;
    KeptGame result;
    result.place = InsertRecord(records, game, &dropped);
    if (result.place < 0) return result;
    const int place = result.place;
    std::string& kept = records[static_cast<std::size_t>(place)].journal;
    kept = WriteJournal(game.date, game.score, journal);
    const std::string text = FormatRecords(records);
    if (!MakeDirectories(RecordsDirectory()) || !ReplaceFile(RecordsPath(), text.data(), text.size())) {
        DeleteJournal(kept);   // a journal no record names would never be cleared away
        result.saved = false;
        return result;
    }
    for (const GameRecord& record : dropped) DeleteJournal(record.journal);
    return result;
}

std::int32_t BestScore() {
    const std::vector<GameRecord> records = LoadRecords();
    return records.empty() ? 0 : records.front().score;
}

void SetRecordTime(std::int64_t seconds) {
    fixedTime = seconds;
}
