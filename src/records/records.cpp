/*
 * Keeps the ranked list in order and turns it into text and back. Reading first tries ParseAll,
 * which accepts only a wholly correct text; when that fails, Salvage starts again from the same
 * text and gathers the lines that still stand on their own. Both ways go through ParseLine, so one
 * set of rules decides what a record is. Dates and journal names have their digits checked before
 * any conversion, and nothing here keeps state between calls.
 */
#include "records/records.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

namespace {

const char* const Header = "quillory records 1";
constexpr std::size_t LineLimit = 120;
constexpr std::int32_t LevelLimit = 1000000;
constexpr std::int64_t LastDate = 253402300799;  // 9999-12-31T23:59:59Z
const char* const NoJournal = "-";

bool AllDigits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Plain decimal digits, no sign, at most 10 of them, within 32 bits.
bool ParseCount(const std::string& text, std::int32_t* value) {
    if (text.empty() || text.size() > 10 || !AllDigits(text, 0, text.size())) return false;
    // Ten digits reach 9999999999 at most, which fits, so std::stoll cannot throw here; 2147483648
    // is read and then refused by the limit below.
    const long long number = std::stoll(text);
    if (number > INT32_MAX) return false;
    *value = static_cast<std::int32_t>(number);
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    // Starting with one part means the result is never empty: n separators give n + 1 parts, and
    // two in a row leave an empty one between them.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Fills the record as it goes, so after false it may be half written and callers must drop it.
bool ParseLine(const std::string& line, GameRecord* record) {
    const std::vector<std::string> fields = Split(line, ' ');
    if (line.size() > LineLimit || fields.size() != 4) return false;
    if (!ParseCount(fields[0], &record->score) || !ParseCount(fields[1], &record->level))
        return false;
    if (record->level < 1 || record->level > LevelLimit) return false;
    if (!ParseRecordDate(fields[2], &record->date)) return false;
    record->journal = fields[3] == NoJournal ? "" : fields[3];
    return fields[3] == NoJournal || IsJournalName(record->journal);
}

// Best first, each journal named once.
bool Consistent(const std::vector<GameRecord>& records) {
    std::set<std::string> journals;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0 && records[i].score > records[i - 1].score) return false;
        if (!records[i].journal.empty() && !journals.insert(records[i].journal).second)
            return false;
    }
    return true;
}

bool ParseAll(const std::string& text, std::vector<GameRecord>* records) {
    if (text.size() > RecordsFileLimit || text.empty() || text.back() != '\n') return false;
    // The final line break is cut off first, or Split would add an empty last line that ParseLine
    // refuses. With the header, at most 11 lines may remain.
    std::vector<std::string> lines = Split(text.substr(0, text.size() - 1), '\n');
    if (lines.front() != Header || lines.size() > RecordCount + 1) return false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        GameRecord record;
        if (!ParseLine(lines[i], &record)) return false;
        records->push_back(record);
    }
    return Consistent(*records);
}

// A line as another editor may have left it: a carriage return at its end,
// blanks before, between (more than one) or after its fields.
std::string Tidied(const std::string& line) {
    std::string tidy;
    for (char c : line) {
        const bool blank = c == ' ' || c == '\t' || c == '\r';
        // Tabs and carriage returns are stored as spaces, so looking for a space behind is enough:
        // a blank, 500, two tabs, 3 and a carriage return become "500 3".
        if (blank && (tidy.empty() || tidy.back() == ' ')) continue;
        tidy += blank ? ' ' : c;
    }
    if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy;
}

// The header of another version of the file: its lines may mean something else.
bool OtherVersion(const std::string& text) {
    const std::string family = "quillory records ";
    const std::string firstLine = Tidied(text.substr(0, text.find('\n')));
    // A first line too damaged to show the family's words is not taken for another version, so the
    // lines below it are still searched.
    return firstLine.compare(0, family.size(), family) == 0 && firstLine != Header;
}

// What a damaged text still holds: every whole line (ended by its line
// break) that is a valid record and names no journal named above it, best
// first, the ten best of them.
std::vector<GameRecord> Salvage(const std::string& text) {
    std::vector<GameRecord> records;
    if (OtherVersion(text)) return records;
    std::vector<std::string> lines = Split(text, '\n');
    lines.pop_back();  // after the last line break: no whole line
    std::set<std::string> journals;
    for (const std::string& line : lines) {
        GameRecord record;
        // The name goes into the set only after the line has parsed, so a broken line cannot block
        // a later good one with the same journal.
        if (ParseLine(Tidied(line), &record) &&
            (record.journal.empty() || journals.insert(record.journal).second))
            records.push_back(record);
    }
    // Stable, so equal scores keep the order of their lines. Sorting has to come before the cut to
    // ten, or a high score far down would be lost.
    std::stable_sort(records.begin(), records.end(),
                     [](const GameRecord& a, const GameRecord& b) { return a.score > b.score; });
    if (records.size() > RecordCount) records.resize(RecordCount);
    return records;
}

}  // namespace

int InsertRecord(std::vector<GameRecord>& records, const GameRecord& game,
                 std::vector<GameRecord>* dropped) {
    // The list must already be sorted. With scores 900, 500, 300, a new 500 passes both 900 and
    // 500 and lands at place 2.
    std::size_t place = 0;
    while (place < records.size() && records[place].score >= game.score) ++place;
    if (place >= RecordCount) return -1;
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(place), game);
    // The new game sits at place 9 or better, so what is cut from the end is never the game
    // itself.
    while (records.size() > RecordCount) {
        if (dropped) dropped->push_back(records.back());
        records.pop_back();
    }
    return static_cast<int>(place);
}

std::string FormatRecords(const std::vector<GameRecord>& records) {
    std::string text = std::string(Header) + "\n";
    for (const GameRecord& record : records) {
        text += std::to_string(record.score) + " " + std::to_string(record.level) + " " +
                FormatRecordDate(record.date) + " " +
                (record.journal.empty() ? NoJournal : record.journal) + "\n";
    }
    return text;
}

bool ParseRecords(const std::string& text, std::vector<GameRecord>* records) {
    records->clear();
    if (ParseAll(text, records)) return true;
    *records = Salvage(text);
    return false;
}

std::string JournalName(std::int64_t date, std::int32_t score, int attempt) {
    std::string stamp = FormatRecordDate(date);  // 2026-12-15T15:47:19Z
    std::string compact;
    for (char c : stamp)
        if (c != '-' && c != ':') compact += c;
    // A negative score becomes 0 because its minus sign would read as a second dash, leaving an
    // empty number that IsJournalName refuses.
    std::string name = compact + "-" + std::to_string(score < 0 ? 0 : score);
    if (attempt > 0) name += "-" + std::to_string(attempt + 1);
    return name + ".qrec";
}

bool IsJournalName(const std::string& name) {
    // YYYYMMDDTHHMMSSZ-<score>[-<n>].qrec, nothing else: never a path.
    const std::string suffix = ".qrec";
    // The shortest name has 23 characters: stamp, dash, one digit and suffix. Checking this first
    // keeps the fixed positions and the substr below in range.
    if (name.size() > 48 || name.size() < 16 + 1 + 1 + suffix.size()) return false;
    if (!AllDigits(name, 0, 8) || name[8] != 'T' || !AllDigits(name, 9, 6) || name[15] != 'Z' ||
        name[16] != '-')
        return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::vector<std::string> numbers =
        Split(name.substr(17, name.size() - 17 - suffix.size()), '-');
    if (numbers.size() > 2) return false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::size_t longest = i == 0 ? 10 : 3;
        if (numbers[i].empty() || numbers[i].size() > longest ||
            !AllDigits(numbers[i], 0, numbers[i].size()))
            return false;
    }
    return true;
}

std::string FormatRecordDate(std::int64_t date) {
    // Clamping keeps the year to four digits, so the text has the 20 characters that
    // ParseRecordDate asks for and that JournalName builds its stamp from.
    if (date < 0) date = 0;
    if (date > LastDate) date = LastDate;
    const std::time_t time = static_cast<std::time_t>(date);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

bool ParseRecordDate(const std::string& text, std::int64_t* date) {
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return false;
    // With digits proven at each place, std::stoi below cannot throw, and signs or blanks are
    // refused.
    for (std::size_t at : {0u, 5u, 8u, 11u, 14u, 17u})
        if (!AllDigits(text, at, at == 0 ? 4 : 2)) return false;
    std::tm parts{};
    parts.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    parts.tm_mon = std::stoi(text.substr(5, 2)) - 1;
    parts.tm_mday = std::stoi(text.substr(8, 2));
    parts.tm_hour = std::stoi(text.substr(11, 2));
    parts.tm_min = std::stoi(text.substr(14, 2));
    parts.tm_sec = std::stoi(text.substr(17, 2));
    // timegm reads the parts as UTC and carries any excess over instead of failing: 2026-02-31
    // becomes 3 March, which the comparison below then exposes.
    const std::int64_t seconds = static_cast<std::int64_t>(timegm(&parts));
    // A date that does not come back the same (31 February, 25 o'clock) is not one.
    if (seconds < 0 || seconds > LastDate || FormatRecordDate(seconds) != text) return false;
    *date = seconds;
    return true;
}
