// The ten best games: their order, their file, and the journals kept for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "records/record_files.h"
#include "records/records.h"
#include "support/temp_workspace.h"

namespace fs = std::filesystem;

namespace {

// The level is left at the record's default, which the formatted text further down shows to be 1.
GameRecord Game(std::int32_t score, std::int64_t date = 0, const std::string& journal = "") {
    GameRecord record;
    record.score = score;
    record.date = date;
    record.journal = journal;
    return record;
}

// Scores in before run from best to worst. The place is an index from 0, and -1 means the game did
// not get in.
struct RankCase {
    const char* what;
    std::vector<std::int32_t> before;
    std::int32_t score;
    int place;
    std::int32_t dropped;   // score pushed out of the ten, -1 for none
};

TEST(Records, EachGameTakesItsPlaceAndTheEarlierOfEqualScoresStaysAhead) {
    const std::vector<std::int32_t> full = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
    const RankCase cases[] = {
        {"into none", {}, 10, 0, -1},
        {"below the rest", {500, 300}, 100, 2, -1},
        {"between", {500, 300}, 400, 1, -1},
        {"tie: after the earlier", {500, 300}, 300, 2, -1},
        {"full, higher than all", full, 1000, 0, 50},
        {"full, in the middle", full, 450, 5, 50},
        {"full, lower than all", full, 10, -1, -1},
        {"full, equal to the last", full, 50, -1, -1},
        {"full, equal to the first", full, 900, 1, 50},
    };
    for (const RankCase& c : cases) {
        std::vector<GameRecord> records;
        // The old games are dated from 100 upwards and the new one 5000, so the date check below
        // can tell the new game from an old one with the same score.
        for (std::size_t i = 0; i < c.before.size(); ++i) records.push_back(Game(c.before[i], 100 + i));
        std::vector<GameRecord> dropped;
        // A tie goes behind the old game: 900 into the full list lands at index 1. A 50 would
        // therefore come eleventh and is turned away, and a game turned away like that is not
        // reported in dropped, which only receives records that were in the list.
        EXPECT_EQ(InsertRecord(records, Game(c.score, 5000), &dropped), c.place) << c.what;
        EXPECT_LE(records.size(), RecordCount) << c.what;
        EXPECT_EQ(dropped.empty() ? -1 : dropped.front().score, c.dropped) << c.what;
        if (c.place >= 0) {
            EXPECT_EQ(records[c.place].score, c.score) << c.what;
            EXPECT_EQ(records[c.place].date, 5000) << c.what;
        }
        for (std::size_t i = 1; i < records.size(); ++i) EXPECT_GE(records[i - 1].score, records[i].score) << c.what;
    }
}

TEST(Records, TextGoesBackToTheSameRecords) {
    // The second game has neither date nor journal: it is written with the start of 1970 and a
    // dash, so a line has four fields either way, and the dash reads back as an empty name.
    std::vector<GameRecord> records = {Game(123456, 1765813639, "20251215T154719Z-123456.qrec"), Game(90, 0)};
    records[0].level = 12;
    const std::string text = FormatRecords(records);
    EXPECT_EQ(text,
              "quillory records 1\n"
              "123456 12 2025-12-15T15:47:19Z 20251215T154719Z-123456.qrec\n"
              "90 1 1970-01-01T00:00:00Z -\n");
    std::vector<GameRecord> read;
    ASSERT_TRUE(ParseRecords(text, &read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].score, 123456);
    EXPECT_EQ(read[0].level, 12);
    EXPECT_EQ(read[0].date, 1765813639);
    EXPECT_EQ(read[0].journal, "20251215T154719Z-123456.qrec");
    EXPECT_EQ(read[1].journal, "");
}

TEST(Records, OnlyJournalNamesOfOurPatternPass) {
    // The last argument counts the names already tried: 0 adds no suffix and 1 adds "-2", so the
    // first name counts as number one.
    EXPECT_EQ(JournalName(1765813639, 1234, 0), "20251215T154719Z-1234.qrec");
    EXPECT_EQ(JournalName(1765813639, 1234, 1), "20251215T154719Z-1234-2.qrec");
    for (const char* good : {"20251215T154719Z-1234.qrec", "20251215T154719Z-0-100.qrec"})
        EXPECT_TRUE(IsJournalName(good)) << good;
    // The whole string must fit the pattern, so a valid name with something before or after it
    // fails too. A score of eleven digits and a second suffix are also refused.
    for (const char* bad : {"", "-", "..", "../records", "/etc/passwd", "20251215T154719Z-1234.qrec/..",
                            "20251215T154719Z-../x.qrec", "20251215T154719Z-12a.qrec", "20251215T154719Z-.qrec",
                            "20251215T154719Z-1-2-3.qrec", "20251215T154719Z-1234.qrecx", "a/20251215T154719Z-1.qrec",
                            "20251215T154719Z-12345678901.qrec", "20251215X154719Z-1.qrec"})
        EXPECT_FALSE(IsJournalName(bad)) << bad;
}

// ParseRecords accepts this line after Header, so a case built from the two is refused for what
// was changed or added.
const std::string GoodLine = "500 3 2025-12-15T15:47:19Z -\n";
const std::string Header = "quillory records 1\n";

struct DamagedCase { const char* what; std::string text; };

// Shared by the parser test and the file test, so a new case here is checked both as text and as a
// file on disk.
std::vector<DamagedCase> DamagedFiles() {
    std::string tooMany = Header;
    // Equal scores are in order and a dash may repeat, so only the number of lines, one over the
    // limit, can get this text refused.
    for (int i = 0; i < 11; ++i) tooMany += GoodLine;
    // The ELF literal is split because E and F are hex digits and would otherwise be read as part
    // of the \x7f escape. The zero byte case passes a length, since a string built from a plain
    // literal would end at that byte.
    return {
        {"empty", ""},
        {"garbage", "\x7f" "ELF\x01\x02\x03\n"},
        {"wrong header", "quillory records 2\n" + GoodLine},
        {"no header", GoodLine},
        {"truncated line", Header + "500 3 2025-12-15T15:4"},
        {"missing field", Header + "500 3 2025-12-15T15:47:19Z\n"},
        {"extra field", Header + "500 3 2025-12-15T15:47:19Z - x\n"},
        {"negative score", Header + "-5 3 2025-12-15T15:47:19Z -\n"},
        {"score beyond 32 bits", Header + "99999999999 3 2025-12-15T15:47:19Z -\n"},
        {"level 0", Header + "500 0 2025-12-15T15:47:19Z -\n"},
        {"absurd level", Header + "500 2000000000 2025-12-15T15:47:19Z -\n"},
        {"no such date", Header + "500 3 2025-02-31T15:47:19Z -\n"},
        {"date as seconds", Header + "500 3 1765813639 -\n"},
        {"journal path", Header + "500 3 2025-12-15T15:47:19Z ../../.bashrc\n"},
        {"absolute journal", Header + "500 3 2025-12-15T15:47:19Z /etc/passwd\n"},
        {"journal named twice", Header + "500 3 2025-12-15T15:47:19Z 20251215T154719Z-500.qrec\n" +
                                    "400 3 2025-12-15T15:47:19Z 20251215T154719Z-500.qrec\n"},
        {"out of order", Header + "100 3 2025-12-15T15:47:19Z -\n" + GoodLine},
        {"eleven games", tooMany},
        {"overlong line", Header + "500 3 2025-12-15T15:47:19Z -" + std::string(200, ' ') + "\n"},
        {"windows line ends", "quillory records 1\r\n500 3 2025-12-15T15:47:19Z -\r\n"},
        {"blank line", Header + "\n" + GoodLine},
        {"a zero byte", Header + std::string("500 3 2025-12-15T15:47:19Z -\0\n", 31)},
    };
}

TEST(Records, ADamagedTextIsNotTrustedAtAll) {
    std::vector<GameRecord> records;
    // One good record goes in first, so the first refused text also shows that ParseRecords
    // empties the vector and does not leave old records behind.
    ASSERT_TRUE(ParseRecords(Header + GoodLine, &records));
    for (const DamagedCase& c : DamagedFiles()) {
        EXPECT_FALSE(ParseRecords(c.text, &records)) << c.what;
        EXPECT_TRUE(records.empty()) << c.what;
    }
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// Journals kept in the temporary XDG_DATA_HOME.
std::vector<std::string> Journals() {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a missing directory gives an empty list, where the plain overload would
    // throw.
    for (const auto& entry : fs::directory_iterator(RecordsDirectory() + "/journals", error))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the result fit for comparing with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RecordFiles, GamesAreKeptInTheDataDirectoryAndReadBack) {
    // This has to exist before the first call on the record files, so that they land in the
    // temporary data directory.
    TempWorkspace workspace;
    EXPECT_EQ(RecordsDirectory(), workspace.DataHome() + "/quillory");
    EXPECT_EQ(BestScore(), 0);
    KeepFinishedGame(300, 2, Bytes("journal of 300"));
    // No journal bytes means no journal: the game is still ranked, with an empty name.
    KeepFinishedGame(700, 4, {});
    KeepFinishedGame(300, 1, Bytes("journal of the second 300"));
    const std::vector<GameRecord> records = LoadRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].score, 700);
    EXPECT_EQ(records[0].level, 4);
    EXPECT_EQ(records[0].journal, "");
    EXPECT_EQ(records[1].level, 2);   // the earlier 300 first
    EXPECT_EQ(records[2].level, 1);
    EXPECT_EQ(BestScore(), 700);
    // Both games scored 300 and may fall within the same second, so their names must differ by
    // more than score and time.
    EXPECT_NE(records[1].journal, records[2].journal);
    const std::string dir = RecordsDirectory() + "/journals/";
    EXPECT_EQ(workspace.ReadFile(dir + records[1].journal), "journal of 300");
    EXPECT_EQ(workspace.ReadFile(dir + records[2].journal), "journal of the second 300");
    EXPECT_EQ(workspace.ReadFile(RecordsDirectory() + "/records").substr(0, 19), "quillory records 1\n");
}

TEST(RecordFiles, AJournalGoesWithItsGameOutOfTheTen) {
    TempWorkspace workspace;
    KeepFinishedGame(5, 1, Bytes("lowest"));
    // Nine games without journals fill the list to ten, leaving the 5 in last place with the only
    // journal file.
    for (int i = 0; i < 9; ++i) KeepFinishedGame(100 + i, 1, {});
    ASSERT_EQ(Journals().size(), 1u);
    const std::string lowest = Journals().front();
    KeepFinishedGame(1, 1, Bytes("too low"));   // not in the ten: nothing kept
    EXPECT_EQ(Journals(), std::vector<std::string>{lowest});
    // 50 beats the 5 but none of the games from 100 to 108, so it takes the last place itself.
    KeepFinishedGame(50, 1, Bytes("fifty"));    // pushes the lowest out
    const std::vector<std::string> kept = Journals();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept.front(), lowest);
    EXPECT_EQ(workspace.ReadFile(RecordsDirectory() + "/journals/" + kept.front()), "fifty");
    EXPECT_EQ(LoadRecords().size(), RecordCount);
}

TEST(RecordFiles, AnExistingJournalIsNeverOverwritten) {
    TempWorkspace workspace;
    // With the clock fixed, equal scores ask for the same journal name, which forces the suffixes
    // to be used.
    SetRecordTime(1765813639);
    const std::string journals = "share/quillory/journals/";
    // This occupies the name the second game would take. That game finds the plain name and -2 in
    // use and gets -3, and the third gets -4.
    workspace.WriteFile(journals + "20251215T154719Z-10-2.qrec", "someone else's");
    KeepFinishedGame(10, 1, Bytes("first"));
    KeepFinishedGame(10, 1, Bytes("second"));   // the same score in the same second
    KeepFinishedGame(10, 1, Bytes("third"));
    EXPECT_EQ(workspace.ReadFile(journals + "20251215T154719Z-10-2.qrec"), "someone else's");
    // Equal scores stay in the order they were kept, so the indexes below follow the order of the
    // calls.
    const std::vector<GameRecord> records = LoadRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].journal, "20251215T154719Z-10.qrec");
    EXPECT_EQ(records[1].journal, "20251215T154719Z-10-3.qrec");
    EXPECT_EQ(records[2].journal, "20251215T154719Z-10-4.qrec");
    EXPECT_EQ(workspace.ReadFile(journals + records[0].journal), "first");
    EXPECT_EQ(workspace.ReadFile(journals + records[1].journal), "second");
    EXPECT_EQ(workspace.ReadFile(journals + records[2].journal), "third");
}

TEST(RecordFiles, ADamagedFileCountsAsNoRecordsAndIsWrittenAfresh) {
    for (const DamagedCase& c : DamagedFiles()) {
        // A new workspace for each case keeps the file written by the previous one out of the way.
        TempWorkspace workspace;
        const std::string records = "share/quillory/records";
        workspace.WriteFile(records, c.text);
        EXPECT_TRUE(LoadRecords().empty()) << c.what;
        EXPECT_EQ(BestScore(), 0) << c.what;
        // Nothing is rescued from a refused file: even the case holding well-formed lines for 100
        // and 500 ends with the 42 alone.
        KeepFinishedGame(42, 2, {});
        std::vector<GameRecord> read;
        ASSERT_TRUE(ParseRecords(workspace.ReadFile(records), &read)) << c.what;
        ASSERT_EQ(read.size(), 1u) << c.what;
        EXPECT_EQ(read[0].score, 42) << c.what;
    }
}

TEST(RecordFiles, AHostileJournalNameIsNeverTakenAsAPath) {
    TempWorkspace workspace;
    // Seen from share/quillory/journals, "../../../victim" leads to the first of these files and
    // "../victim" to the second.
    workspace.WriteFile("victim", "keep me");
    workspace.WriteFile("share/quillory/victim", "keep me");
    std::string text = "quillory records 1\n";
    for (int i = 0; i < 10; ++i) text += std::to_string(100 - i) + " 1 2025-12-15T15:47:19Z -\n";
    // A tenth game whose journal field points out of the folder: were it
    // trusted, the next better game would delete the victim.
    for (const char* name : {"../victim", "../../../victim", "../../victim"}) {
        workspace.WriteFile("share/quillory/records", text + "1 1 2025-12-15T15:47:19Z " + name + "\n");
        // The file is refused whole, so the new game starts an empty list and no name from the
        // file is ever used for a deletion.
        KeepFinishedGame(1000, 1, {});
        EXPECT_EQ(workspace.ReadFile("victim"), "keep me") << name;
        EXPECT_EQ(workspace.ReadFile("share/quillory/victim"), "keep me") << name;
    }
}

}  // namespace
