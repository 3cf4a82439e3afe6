/*
 * Stores finished games as single files and loads them again, leaving the format to the journal
 * code. Both saves go through SaveInJournalDirectory, which makes the directory before replacing
 * the file. Loading limits the read to JournalMaxFileSize and looks for a reason only after the
 * read has failed.
 */
#include "records/journal_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/user_files.h"

std::string JournalDirectory() { return GameUserDirectory("XDG_STATE_HOME", ".local/state"); }

namespace {

// Why a file could not be read, in the words of the system where it has them.
std::string UnreadableReason(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return error.message();
    // Checked before the size, since file_size has a portable meaning only for regular files.
    if (!fs::is_regular_file(status)) return "not a regular file";
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > JournalMaxFileSize) return "journal file too large";
    return "cannot be read";
}

bool SaveInJournalDirectory(const char* name, const std::vector<std::uint8_t>& bytes) {
    const std::string directory = JournalDirectory();
    if (!MakeDirectories(directory)) {
        ReportSaveFailure(directory + "/" + name, std::strerror(errno));
        return false;
    }
    return ReplaceFile(directory + "/" + name, bytes.data(), bytes.size());
}

}  // namespace

bool SaveLastJournal(const std::vector<std::uint8_t>& bytes) {
    // An empty journal counts as saved, and last.qrec keeps what it held.
    return bytes.empty() || SaveInJournalDirectory("last.qrec", bytes);
}

void SaveBestJournal(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> kept;
    // Equal bytes are not written again; a best.qrec that cannot be read is written anew.
    if (bytes.empty() ||
        (ReadUserFile(JournalDirectory() + "/best.qrec", JournalMaxFileSize, &kept) &&
         kept == bytes))
        return;
    SaveInJournalDirectory("best.qrec", bytes);
}

bool LoadJournalFile(const std::string& path, GameJournal* journal, std::string* why) {
    std::vector<std::uint8_t> bytes;
    if (!ReadUserFile(path, JournalMaxFileSize, &bytes)) {
        *why = UnreadableReason(path);
        return false;
    }
    return DecodeJournal(bytes.data(), bytes.size(), journal, why);
}
