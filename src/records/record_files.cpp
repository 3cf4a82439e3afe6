#include "records/record_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>

#include "platform/user_files.h"
#include "records/journal_files.h"

namespace {

constexpr int JournalAttempts = 100;
struct RecordFilesState {
    std::int64_t fixedTime = -1;  // -1: the clock
};

RecordFilesState recordFiles;

std::string RecordsPath() { return RecordsDirectory() + "/records"; }
std::string JournalsDirectory() { return RecordsDirectory() + "/journals"; }

// The path of a journal the records name; empty for a name that is not one
// of ours, so nothing stored in the file is ever taken as a path, and while
// journals/ is a link to somewhere else: nothing is written or removed there.
std::string JournalPath(const std::string& name) {
    return IsJournalName(name) && !IsLink(JournalsDirectory()) ? JournalsDirectory() + "/" + name
                                                               : std::string();
}

// Writes the journal under a name nobody has taken; its name, or empty
// (told on standard error).
std::string WriteJournal(std::int64_t date, std::int32_t score,
                         const std::vector<std::uint8_t>& journal) {
    if (journal.empty()) return "";
    if (!MakeDirectories(JournalsDirectory())) {
        ReportSaveFailure(JournalsDirectory(), std::strerror(errno));
        return "";
    }
    if (!IsOwnDirectory(JournalsDirectory())) {
        ReportSaveFailure(JournalsDirectory(), "it is a link to another directory");
        return "";
    }
    for (int attempt = 0; attempt < JournalAttempts; ++attempt) {
        const std::string name = JournalName(date, score, attempt);
        const int fd = CreatePlayerFile(JournalPath(name));
        if (fd < 0 && errno == EEXIST) continue;
        const int error = fd < 0 ? errno : WriteAndCloseFile(fd, journal.data(), journal.size());
        if (error == 0) return name;
        if (fd >= 0) std::remove(JournalPath(name).c_str());
        ReportSaveFailure(JournalPath(name), std::strerror(error));
        return "";
    }
    ReportSaveFailure(JournalsDirectory() + "/" + JournalName(date, score, 0),
                      "every free name is taken");
    return "";
}

void DeleteJournal(const std::string& name) {
    const std::string path = JournalPath(name);
    if (!path.empty() && IsOwnFile(path)) std::remove(path.c_str());
}

struct RecordsRead {
    std::vector<GameRecord> records;
    bool damaged = false;   // the file is there but not whole: records is what was whole in it
    std::size_t whole = 0;  // games read
};

// A damaged file is read as far as a megabyte: every whole game in it is kept.
RecordsRead ReadRecords() {
    RecordsRead read;
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    if (!ReadUserFileStart(RecordsPath(), RecordsReadLimit, &bytes, &size)) return read;
    read.damaged = !ParseRecords(std::string(bytes.begin(), bytes.end()), &read.records) ||
                   size > bytes.size();
    read.whole = read.records.size();
    return read;
}

// Before the cleaned table replaces a damaged file, the file is kept as
// records.damaged (replacing an older one). False when it could not be:
// then the damaged file stays as it is.
bool KeepDamagedFile(std::size_t gamesKept) {
    const std::string aside = RecordsPath() + ".damaged";
    if (!KeepAside(RecordsPath(), aside)) {
        ReportSaveFailure(RecordsPath(), "it is damaged and could not be kept aside as " + aside);
        return false;
    }
    std::fprintf(
        stderr,
        "quillory: %s was damaged: its %zu whole games are kept, the file as it was in %s\n",
        RecordsPath().c_str(), gamesKept, aside.c_str());
    return true;
}

// best.qrec follows the best game of the table, so that it, the table and
// the best score shown agree.
void FollowBestGame(const std::vector<GameRecord>& records) {
    std::vector<std::uint8_t> bytes;
    if (!records.empty() && !records.front().journal.empty() &&
        IsOwnFile(JournalPath(records.front().journal)) &&
        ReadUserFile(JournalPath(records.front().journal), JournalMaxFileSize, &bytes))
        SaveBestJournal(bytes);
}

// The journal names in a file, wherever they stand in it (the damaged copy
// kept aside: what could not be read there may still name one).
void AddNamesIn(const std::string& path, std::set<std::string>* names) {
    std::vector<std::uint8_t> bytes;
    if (!ReadUserFile(path, RecordsReadLimit, &bytes)) return;
    std::string word;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const char c = i < bytes.size() ? static_cast<char>(bytes[i]) : ' ';
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (IsJournalName(word)) names->insert(word);
            word.clear();
        } else {
            word += c;
        }
    }
}

// Journals that no line of the table names: what a run killed between
// writing its journal and the table left behind. Only regular files of our
// names go, looked at without following links.
void RemoveOrphanJournals(const std::vector<GameRecord>& records) {
    if (!IsOwnDirectory(JournalsDirectory())) return;
    std::set<std::string> named;
    for (const GameRecord& record : records) named.insert(record.journal);
    AddNamesIn(RecordsPath() + ".damaged", &named);
    // Younger, it may be another run's, on its way to the table.
    RemoveOldFilesOfOurs(
        JournalsDirectory(),
        [&named](const char* entry) { return IsJournalName(entry) && !named.count(entry); },
        LeftoverSeconds);
}

// Puts the game in the table and writes the table; false when it is not kept.
bool SaveInRecords(const GameRecord& game, const std::vector<std::uint8_t>& journal,
                   RecordsRead& read, int place, std::vector<GameRecord>& dropped) {
    std::string& kept = read.records[static_cast<std::size_t>(place)].journal;
    kept = WriteJournal(game.date, game.score, journal);
    const std::string text = FormatRecords(read.records);
    if ((read.damaged && !KeepDamagedFile(read.whole)) ||
        !ReplaceFile(RecordsPath(), text.data(), text.size())) {
        DeleteJournal(kept);  // a journal no record names would never be cleared away
        return false;
    }
    // A damaged file may have named games that are not in the table now:
    // their journals stay.
    if (!read.damaged) {
        for (const GameRecord& record : dropped) DeleteJournal(record.journal);
        RemoveOrphanJournals(read.records);
    }
    FollowBestGame(read.records);
    return !kept.empty() || journal.empty();
}

}  // namespace

std::string RecordsDirectory() { return GameUserDirectory("XDG_DATA_HOME", ".local/share"); }

std::vector<GameRecord> LoadRecords() { return ReadRecords().records; }

// Read, changed and written back under the directory's lock, so that two
// runs ending games at once keep both.
KeptGame KeepFinishedGame(std::int32_t score, std::int32_t levelReached,
                          const std::vector<std::uint8_t>& journal) {
    KeptGame result;
    result.saved = SaveLastJournal(journal);
    GameRecord game;
    game.score = score < 0 ? 0 : score;
    game.level = levelReached < 1 ? 1 : levelReached;
    game.date = recordFiles.fixedTime >= 0 ? recordFiles.fixedTime
                                           : static_cast<std::int64_t>(std::time(nullptr));
    const bool directory = MakeDirectories(RecordsDirectory());
    const int directoryError = errno;
    DirectoryLock lock(RecordsDirectory());
    if (!lock.Held()) {
        ReportSaveFailure(RecordsPath(), "another run of the game holds it");
        result.saved = false;
        return result;
    }
    RecordsRead read = ReadRecords();
    std::vector<GameRecord> dropped;
    result.place = InsertRecord(read.records, game, &dropped);
    if (result.place < 0) return result;
    if (!directory) {
        ReportSaveFailure(RecordsPath(), std::strerror(directoryError));
        result.saved = false;
        return result;
    }
    if (!SaveInRecords(game, journal, read, result.place, dropped)) result.saved = false;
    return result;
}

// A run killed between writing the table and best.qrec left best.qrec
// behind the table: set right when the next run starts (and after each save).
// A start does not wait for another run's save: that save sets it right.
void AgreeBestJournal() {
    DirectoryLock lock(RecordsDirectory(), 0);
    if (lock.Held()) FollowBestGame(ReadRecords().records);
}

std::int32_t BestScore() {
    const std::vector<GameRecord> records = LoadRecords();
    return records.empty() ? 0 : records.front().score;
}

void SetRecordTime(std::int64_t seconds) { recordFiles.fixedTime = seconds; }

void ResetRecordFiles() { recordFiles = RecordFilesState{}; }
