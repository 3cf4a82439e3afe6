#include "records/records_listing.h"

#include <filesystem>
#include <system_error>

#include "platform/user_files.h"

std::string KeptJournalPath(const std::string& directory, const GameRecord& record) {
    // Only names of our own pattern: nothing read from the file becomes a path.
    if (record.journal.empty() || !IsJournalName(record.journal)) return "";
    // A link there (or journals/ as a link) is no journal of the game's.
    const std::string path = directory + "/journals/" + record.journal;
    return IsLink(directory + "/journals") || IsLink(path) ? "" : path;
}

bool JournalKept(const std::string& directory, const GameRecord& record) {
    const std::string path = KeptJournalPath(directory, record);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string RecordsListing(const std::vector<GameRecord>& records, const std::string& directory) {
    std::string text;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const GameRecord& record = records[i];
        text += std::to_string(i + 1) + "\t" + std::to_string(record.score) + "\t" +
                std::to_string(record.level) + "\t" + FormatRecordDate(record.date) + "\t" +
                KeptJournalPath(directory, record) + "\n";
    }
    return text;
}
