#include "records/journal_files.h"

#include <filesystem>
#include <system_error>

#include "platform/user_files.h"

namespace {

bool BestBeaten(const std::string& bestPath, std::int32_t score) {
    std::vector<std::uint8_t> bytes;
    GameJournal best;
    std::string why;
    if (!ReadUserFile(bestPath, JournalMaxFileSize, &bytes)) return true;
    if (!DecodeJournal(bytes.data(), bytes.size(), &best, &why)) return true;
    return score > best.outcome.score;
}

// Why a file could not be read, in the words of the system where it has them.
std::string UnreadableReason(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return error.message();
    if (!fs::is_regular_file(status)) return "not a regular file";
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > JournalMaxFileSize) return "journal file too large";
    return "cannot be read";
}

}  // namespace

std::string JournalDirectory() { return GameUserDirectory("XDG_STATE_HOME", ".local/state"); }

void SaveFinishedJournal(const std::vector<std::uint8_t>& bytes, std::int32_t score) {
    const std::string directory = JournalDirectory();
    if (bytes.empty() || !MakeDirectories(directory)) return;
    const std::string bestPath = directory + "/best.qrec";
    ReplaceFile(directory + "/last.qrec", bytes.data(), bytes.size());
    if (BestBeaten(bestPath, score)) ReplaceFile(bestPath, bytes.data(), bytes.size());
}

bool LoadJournalFile(const std::string& path, GameJournal* journal, std::string* why) {
    std::vector<std::uint8_t> bytes;
    if (!ReadUserFile(path, JournalMaxFileSize, &bytes)) {
        *why = UnreadableReason(path);
        return false;
    }
    return DecodeJournal(bytes.data(), bytes.size(), journal, why);
}
