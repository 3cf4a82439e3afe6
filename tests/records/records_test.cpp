// The ten best games: their order, their file, and the journals kept for them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/user_files.h"
#include "records/record_files.h"
#include "records/records.h"
#include "support/temp_workspace.h"
#include "support/two_runs.h"

namespace fs = std::filesystem;

namespace {

// Checks the table in two layers: ranking, text and names on plain values first, then
// KeepFinishedGame, LoadRecords and BestScore against files in a temporary workspace. A file test
// makes its TempWorkspace before it touches the records, because RecordsDirectory then leads into
// it. One finished game can touch the journal, the table and the copies last.qrec and best.qrec,
// and the tests read these back as plain files or damage them between two calls. One list of
// damaged texts serves both the parser and the files. Some later tests fork a second process that
// holds the lock or dies in the middle of a save.
GameRecord Game(std::int32_t score, std::int64_t date = 0, const std::string& journal = "") {
    GameRecord record;
    record.score = score;
    record.date = date;
    record.journal = journal;
    return record;
}

struct RankCase {
    const char* what;
    std::vector<std::int32_t> before;
    std::int32_t score;
    // Index from 0 in the table after the insertion, or -1 when the game does not get in.
    int place;
    std::int32_t dropped;  // score pushed out of the ten, -1 for none
};

TEST(Records, EachGameTakesItsPlaceAndTheEarlierOfEqualScoresStaysAhead) {
    // Ten different scores, so one more game must push one out. 450 lands behind 500 at index 4,
    // so its place is 5 and the 50 goes. Another 50 would stand behind the earlier 50, in eleventh
    // place, and is refused.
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
        // The older games get dates from 100 upwards and the new one gets 5000, so the date tells
        // the new game from an older one with the same score.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            records.push_back(Game(c.before[i], 100 + i));
        std::vector<GameRecord> dropped;
        EXPECT_EQ(InsertRecord(records, Game(c.score, 5000), &dropped), c.place) << c.what;
        EXPECT_LE(records.size(), RecordCount) << c.what;
        // A refused game is not reported as dropped: for score 10 against the full table the list
        // must stay empty, or the front would give 10 instead of -1.
        EXPECT_EQ(dropped.empty() ? -1 : dropped.front().score, c.dropped) << c.what;
        if (c.place >= 0) {
            EXPECT_EQ(records[c.place].score, c.score) << c.what;
            // In the tie case both index 1 and index 2 hold 300. The date 5000 at index 2 proves
            // that the new game went behind the older one, which the score alone could not show.
            EXPECT_EQ(records[c.place].date, 5000) << c.what;
        }
        for (std::size_t i = 1; i < records.size(); ++i)
            EXPECT_GE(records[i - 1].score, records[i].score) << c.what;
    }
}

TEST(Records, TextGoesBackToTheSameRecords) {
    std::vector<GameRecord> records = {Game(123456, 1765813639, "20251215T154719Z-123456.qrec"),
                                       Game(90, 0)};
    // Set on the first record alone. The second keeps its default level, which the expected text
    // shows as 1.
    records[0].level = 12;
    const std::string text = FormatRecords(records);
    // The format is fixed to the byte: a header with the version, then score, level, UTC date and
    // journal name with one blank between them. An empty journal name is written as "-", so a line
    // has four fields in either case.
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
    // The "-" in the text must come back as an empty name, not as a journal called "-".
    EXPECT_EQ(read[1].journal, "");
}

TEST(Records, OnlyJournalNamesOfOurPatternPass) {
    // The third argument counts the names already tried: 0 gives the plain name, and 1 gives the
    // ending "-2", so there is no "-1" ending.
    EXPECT_EQ(JournalName(1765813639, 1234, 0), "20251215T154719Z-1234.qrec");
    EXPECT_EQ(JournalName(1765813639, 1234, 1), "20251215T154719Z-1234-2.qrec");
    for (const char* good : {"20251215T154719Z-1234.qrec", "20251215T154719Z-0-100.qrec"})
        EXPECT_TRUE(IsJournalName(good)) << good;
    // The whole name has to match, so a good name with a folder before it or "/.." or "x" after it
    // fails. The score needs at least one digit and eleven are too many, and one number may follow
    // it but not two.
    for (const char* bad :
         {"", "-", "..", "../records", "/etc/passwd", "20251215T154719Z-1234.qrec/..",
          "20251215T154719Z-../x.qrec", "20251215T154719Z-12a.qrec", "20251215T154719Z-.qrec",
          "20251215T154719Z-1-2-3.qrec", "20251215T154719Z-1234.qrecx", "a/20251215T154719Z-1.qrec",
          "20251215T154719Z-12345678901.qrec", "20251215X154719Z-1.qrec"})
        EXPECT_FALSE(IsJournalName(bad)) << bad;
}

const std::string GoodLine = "500 3 2025-12-15T15:47:19Z -\n";
const std::string Header = "quillory records 1\n";

// A damaged text and the scores of the games whole in it, best first.
struct DamagedCase {
    const char* what;
    std::string text;
    std::vector<std::int32_t> whole;
};

// Each text here must make ParseRecords return false, even where all its games can be kept. A case
// added to this list also runs through the file test, which expects the text to be set aside.
std::vector<DamagedCase> DamagedFiles() {
    std::string tooMany = Header;
    // Scores climb from 500 to 510, so this text is both too long and out of order. Sorting comes
    // before the cut to ten: 510 down to 501 stay and the 500 goes, although it stands first.
    for (int i = 0; i < 11; ++i) tooMany += std::to_string(500 + i) + " 3 2025-12-15T15:47:19Z -\n";
    // Placed after a bad line, this one shows that reading goes on past the damage instead of
    // stopping there.
    const std::string second = "400 3 2025-12-15T15:47:19Z -\n";
    // A missing header still lets the lines count, but a header of another version gives up all
    // games. A last line without its newline is not taken even if its fields look complete, as it
    // may have been cut. The explicit length 30 keeps the zero byte in its string: 28 characters,
    // the zero and the newline. The string with "ELF" is split because E would otherwise be read
    // as part of the hex escape.
    return {
        {"empty", "", {}},
        {"garbage",
         "\x7f"
         "ELF\x01\x02\x03\n",
         {}},
        {"another version", "quillory records 2\n" + GoodLine, {}},
        {"no header", GoodLine, {500}},
        {"cut off", Header + GoodLine + "400 3 2025-12-15T15:4", {500}},
        {"cut off at a field's end", Header + GoodLine + "400 3 2025-12-15T15:47:19Z -", {500}},
        {"garbage appended", Header + GoodLine + second + "\x01\x02 garbage\n", {500, 400}},
        {"missing field", Header + "500 3 2025-12-15T15:47:19Z\n" + second, {400}},
        {"extra field", Header + "500 3 2025-12-15T15:47:19Z - x\n", {}},
        {"negative score", Header + "-5 3 2025-12-15T15:47:19Z -\n", {}},
        {"score beyond 32 bits", Header + "99999999999 3 2025-12-15T15:47:19Z -\n", {}},
        {"a bad number in the middle",
         Header + GoodLine + "4x0 3 2025-12-15T15:47:19Z -\n" + "300 3 2025-12-15T15:47:19Z -\n",
         {500, 300}},
        {"level 0", Header + "500 0 2025-12-15T15:47:19Z -\n", {}},
        {"absurd level", Header + "500 2000000000 2025-12-15T15:47:19Z -\n", {}},
        {"no such date", Header + "500 3 2025-02-31T15:47:19Z -\n", {}},
        {"date as seconds", Header + "500 3 1765813639 -\n", {}},
        {"journal path", Header + "500 3 2025-12-15T15:47:19Z ../../.bashrc\n", {}},
        {"absolute journal", Header + "500 3 2025-12-15T15:47:19Z /etc/passwd\n", {}},
        {"journal named twice",
         Header + "500 3 2025-12-15T15:47:19Z 20251215T154719Z-500.qrec\n" +
             "400 3 2025-12-15T15:47:19Z 20251215T154719Z-500.qrec\n",
         {500}},
        {"out of order", Header + "100 3 2025-12-15T15:47:19Z -\n" + GoodLine, {500, 100}},
        {"eleven games", tooMany, {510, 509, 508, 507, 506, 505, 504, 503, 502, 501}},
        // An editor's traces in otherwise whole lines: the games stay.
        {"trailing blanks",
         Header + "500 3 2025-12-15T15:47:19Z -" + std::string(200, ' ') + "\n",
         {500}},
        {"windows line ends",
         "quillory records 1\r\n500 3 2025-12-15T15:47:19Z -\r\n" + second,
         {500, 400}},
        {"leading and doubled blanks",
         Header + "  500  3\t2025-12-15T15:47:19Z   -\n" + second,
         {500, 400}},
        {"an overlong line", Header + std::string(5000, '7') + "\n" + second, {400}},
        {"blank line", Header + "\n" + GoodLine, {500}},
        {"a zero byte",
         Header + std::string("500 3 2025-12-15T15:47:19Z -\0\n", 30) + second,
         {400}},
    };
}

std::vector<std::int32_t> Scores(const std::vector<GameRecord>& records) {
    std::vector<std::int32_t> scores;
    for (const GameRecord& record : records) scores.push_back(record.score);
    return scores;
}

TEST(Records, ADamagedTextKeepsItsWholeValidLines) {
    std::vector<GameRecord> records;
    // This good text leaves one game in the vector. The calls below reuse it, so the cases that
    // expect no games also check that the parser replaces old contents.
    ASSERT_TRUE(ParseRecords(Header + GoodLine, &records));
    for (const DamagedCase& c : DamagedFiles()) {
        // False means that the text was not whole, not that nothing was read: the output still
        // holds the games that could be kept.
        EXPECT_FALSE(ParseRecords(c.text, &records)) << c.what;
        EXPECT_EQ(Scores(records), c.whole) << c.what;
    }
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Journals kept in the temporary XDG_DATA_HOME.
std::vector<std::string> Journals() {
    std::vector<std::string> names;
    // With an error code a missing directory gives an empty range instead of an exception, so a
    // workspace without journals yields an empty list.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(RecordsDirectory() + "/journals", error))
        names.push_back(entry.path().filename().string());
    // Directory order is not defined. Sorting lets the tests compare the result with a sorted list
    // of expected names.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RecordFiles, GamesAreKeptInTheDataDirectoryAndReadBack) {
    TempWorkspace workspace;
    EXPECT_EQ(RecordsDirectory(), workspace.DataHome() + "/quillory");
    EXPECT_EQ(BestScore(), 0);
    KeepFinishedGame(300, 2, Bytes("journal of 300"));
    // No bytes means no journal: the game enters the table with an empty name and no file is made
    // for it.
    KeepFinishedGame(700, 4, {});
    KeepFinishedGame(300, 1, Bytes("journal of the second 300"));
    const std::vector<GameRecord> records = LoadRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].score, 700);
    EXPECT_EQ(records[0].level, 4);
    EXPECT_EQ(records[0].journal, "");
    EXPECT_EQ(records[1].level, 2);  // the earlier 300 first
    EXPECT_EQ(records[2].level, 1);
    EXPECT_EQ(BestScore(), 700);
    // Two games of 300 may well end in the same second here, and time and score alone would then
    // give both the same name.
    EXPECT_NE(records[1].journal, records[2].journal);
    const std::string dir = RecordsDirectory() + "/journals/";
    EXPECT_EQ(workspace.ReadFile(dir + records[1].journal), "journal of 300");
    EXPECT_EQ(workspace.ReadFile(dir + records[2].journal), "journal of the second 300");
    // The header is 18 characters and a newline, hence 19.
    EXPECT_EQ(workspace.ReadFile(RecordsDirectory() + "/records").substr(0, 19),
              "quillory records 1\n");
}

TEST(RecordFiles, AJournalGoesWithItsGameOutOfTheTen) {
    TempWorkspace workspace;
    KeepFinishedGame(5, 1, Bytes("lowest"));
    // These nine carry no journal, so the table is full with ten games while the directory holds
    // the single file of the 5.
    for (int i = 0; i < 9; ++i) KeepFinishedGame(100 + i, 1, {});
    ASSERT_EQ(Journals().size(), 1u);
    const std::string lowest = Journals().front();
    KeepFinishedGame(1, 1, Bytes("too low"));  // not in the ten: nothing kept
    EXPECT_EQ(Journals(), std::vector<std::string>{lowest});
    KeepFinishedGame(50, 1, Bytes("fifty"));  // pushes the lowest out
    const std::vector<std::string> kept = Journals();
    ASSERT_EQ(kept.size(), 1u);
    // The count stays at one through the exchange, so the name and the contents have to show that
    // the file of the 5 went and the file of the 50 came.
    EXPECT_NE(kept.front(), lowest);
    EXPECT_EQ(workspace.ReadFile(RecordsDirectory() + "/journals/" + kept.front()), "fifty");
    EXPECT_EQ(LoadRecords().size(), RecordCount);
}

TEST(RecordFiles, AnExistingJournalIsNeverOverwritten) {
    TempWorkspace workspace;
    // With the time fixed, the three games below ask for the same name, and the numbered endings
    // become predictable.
    SetRecordTime(1765813639);
    const std::string journals = "share/quillory/journals/";
    // Takes the second name before any game is played. The first game gets the plain name, the
    // second finds "-2" occupied and moves on to "-3", and the third ends at "-4".
    workspace.WriteFile(journals + "20251215T154719Z-10-2.qrec", "someone else's");
    KeepFinishedGame(10, 1, Bytes("first"));
    KeepFinishedGame(10, 1, Bytes("second"));  // the same score in the same second
    KeepFinishedGame(10, 1, Bytes("third"));
    EXPECT_EQ(workspace.ReadFile(journals + "20251215T154719Z-10-2.qrec"), "someone else's");
    const std::vector<GameRecord> records = LoadRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].journal, "20251215T154719Z-10.qrec");
    EXPECT_EQ(records[1].journal, "20251215T154719Z-10-3.qrec");
    EXPECT_EQ(records[2].journal, "20251215T154719Z-10-4.qrec");
    EXPECT_EQ(workspace.ReadFile(journals + records[0].journal), "first");
    EXPECT_EQ(workspace.ReadFile(journals + records[1].journal), "second");
    EXPECT_EQ(workspace.ReadFile(journals + records[2].journal), "third");
}

TEST(RecordFiles, ADamagedFileKeepsItsWholeGamesAndIsSetAsideOnce) {
    for (const DamagedCase& c : DamagedFiles()) {
        TempWorkspace workspace;
        const std::string records = "share/quillory/records";
        workspace.WriteFile(records, c.text);
        // A copy from an earlier damage must give way to the new one. If it were kept, the text
        // just found damaged would be lost when the table is rewritten.
        workspace.WriteFile(records + ".damaged", "an older damaged file");
        EXPECT_EQ(Scores(LoadRecords()), c.whole) << c.what;
        EXPECT_EQ(BestScore(), c.whole.empty() ? 0 : c.whole.front()) << c.what;
        // Capturing starts after the two reads above, so the line about records.damaged has to
        // come from the save.
        testing::internal::CaptureStderr();
        KeepFinishedGame(100000, 2, {});  // the best: it enters any table
        EXPECT_NE(testing::internal::GetCapturedStderr().find("records.damaged"), std::string::npos)
            << c.what;
        EXPECT_EQ(workspace.ReadFile(records + ".damaged"), c.text) << c.what;
        std::vector<GameRecord> read;
        ASSERT_TRUE(ParseRecords(workspace.ReadFile(records), &read)) << c.what;
        std::vector<std::int32_t> expected = {100000};
        expected.insert(expected.end(), c.whole.begin(), c.whole.end());
        // With eleven games in the file, ten were kept and the new one makes eleven again, so the
        // 501 drops off the end of the expected list.
        expected.resize(std::min(expected.size(), RecordCount));
        EXPECT_EQ(Scores(read), expected) << c.what;
        // The cleaned file is whole: the next game sets nothing aside.
        KeepFinishedGame(41, 2, {});
        // If the rewritten table were set aside as well, the copy would now hold that text and the
        // damaged one would be gone.
        EXPECT_EQ(workspace.ReadFile(records + ".damaged"), c.text) << c.what;
    }
}

// Ten games with journals; journal names in file order.
std::vector<std::string> KeepTenGames() {
    // Scores run 1000, 990 and so on down to 910. The damage cases rely on this: 970 is the fourth
    // game, and 995 ranks second and pushes the 910 out of a whole table.
    for (int i = 0; i < 10; ++i)
        KeepFinishedGame(1000 - i * 10, 1, Bytes("game " + std::to_string(i)));
    return Journals();
}

struct DamageCase {
    const char* what;
    std::function<std::string(const std::string&)> damage;  // the file's text to the damaged one
    std::size_t gamesLeft;                                  // of the ten, whole after the damage
};

// The damaged file named every kept journal: whatever the new table holds,
// none of them is deleted, and best.qrec is the table's best game.
TEST(RecordFiles, ADamagedReadDeletesNoJournal) {
    // The last line is 53 characters long with its newline, so cutting 30 leaves a 23 character
    // stump and nine whole games. The changed version number loses all ten games, though their
    // lines are untouched.
    const DamageCase cases[] = {
        {"garbage appended", [](const std::string& t) { return t + "\x01\x02 garbage\n"; }, 10},
        {"cut off", [](const std::string& t) { return t.substr(0, t.size() - 30); }, 9},
        {"a bad number in line 4",
         [](const std::string& t) {
             std::string damaged = t;
             // The blank after 970 ties the match to the score, since in the journal name a dot
             // follows the number. The score becomes 9x0 and its line is no longer a game.
             const std::size_t line = damaged.find("970 ");
             damaged[line + 1] = 'x';
             return damaged;
         },
         9},
        {"a future version",
         [](const std::string& t) { return "quillory records 2\n" + t.substr(t.find('\n') + 1); },
         0},
    };
    for (const DamageCase& c : cases) {
        TempWorkspace workspace;
        SetRecordTime(1765813639);
        const std::vector<std::string> journals = KeepTenGames();
        ASSERT_EQ(journals.size(), 10u) << c.what;
        const std::string records = "share/quillory/records";
        const std::string damaged = c.damage(workspace.ReadFile(records));
        workspace.WriteFile(records, damaged);
        workspace.WriteFile("share/quillory/journals/20250101T000000Z-5.qrec", "named by no line");
        EXPECT_EQ(LoadRecords().size(), c.gamesLeft) << c.what;
        KeepFinishedGame(995, 1, Bytes("one more game"));  // pushes the tenth out of a whole table
        EXPECT_EQ(workspace.ReadFile(records + ".damaged"), damaged) << c.what;
        const std::vector<std::string> now = Journals();
        for (const std::string& name : journals)
            EXPECT_TRUE(std::find(now.begin(), now.end(), name) != now.end())
                << c.what << ": " << name;
        EXPECT_TRUE(workspace.Exists("share/quillory/journals/20250101T000000Z-5.qrec")) << c.what;
        const std::vector<GameRecord> table = LoadRecords();
        // The new game fills a gap where there is one: 10 left stay 10, 9 become 10, and 0 become
        // 1.
        EXPECT_EQ(table.size(), std::min<std::size_t>(c.gamesLeft + 1, RecordCount)) << c.what;
        EXPECT_EQ(BestScore(), table.front().score) << c.what;
        // After the version change the table holds the 995 alone, so best.qrec must change from
        // the journal of the 1000 to the new one. In the other cases the 1000 is still first.
        EXPECT_EQ(workspace.ReadFile("state/quillory/best.qrec"),
                  workspace.ReadFile("share/quillory/journals/" + table.front().journal))
            << c.what;
        SetRecordTime(-1);
    }
}

// best.qrec is the journal of the table's best game, also when the table
// lost its games some other way (the player removed the file).
TEST(RecordFiles, BestJournalFollowsTheTablesBestGame) {
    TempWorkspace workspace;
    KeepFinishedGame(868, 3, Bytes("868"));
    KeepFinishedGame(900, 3, Bytes("900"));
    KeepFinishedGame(10, 1, Bytes("10"));
    // The 10 was played last and entered the table, but it must replace last.qrec alone.
    EXPECT_EQ(workspace.ReadFile("state/quillory/best.qrec"), "900");
    EXPECT_EQ(workspace.ReadFile("state/quillory/last.qrec"), "10");
    std::filesystem::remove(workspace.Path() + "/share/quillory/records");
    // The old best.qrec still holds the 900. The 6 replaces it because the new table is what
    // counts, not the score of the journal copied before.
    KeepFinishedGame(6, 1, Bytes("6"));
    EXPECT_EQ(BestScore(), 6);
    EXPECT_EQ(workspace.ReadFile("state/quillory/best.qrec"), "6");
}

// A run killed between writing the table and best.qrec: the next start sets
// best.qrec right, before any game is played.
TEST(RecordFiles, BestJournalAgreesWithTheTableAtTheNextStart) {
    TempWorkspace workspace;
    KeepFinishedGame(868, 3, Bytes("868"));
    const std::string table = workspace.ReadFile("share/quillory/records");
    KeepFinishedGame(900, 3, Bytes("900"));
    workspace.WriteFile("state/quillory/best.qrec", "868");  // as the killed run left it
    AgreeBestJournal();
    EXPECT_EQ(workspace.ReadFile("state/quillory/best.qrec"), "900");
    workspace.WriteFile("share/quillory/records", table);  // a best game without its journal file
    std::filesystem::remove(workspace.Path() + "/share/quillory/journals/" +
                            LoadRecords()[0].journal);
    // The best game is now the 868, but there is no journal to copy, so best.qrec keeps what it
    // had instead of being emptied.
    AgreeBestJournal();
    EXPECT_EQ(workspace.ReadFile("state/quillory/best.qrec"), "900");
}

TEST(RecordFiles, AHostileJournalNameIsNeverTakenAsAPath) {
    TempWorkspace workspace;
    workspace.WriteFile("victim", "keep me");
    // Seen from journals/, "../victim" is this file and "../../../victim" is the one above.
    // "../../victim" reaches the one above when it is taken from the records directory instead.
    workspace.WriteFile("share/quillory/victim", "keep me");
    std::string text = "quillory records 1\n";
    for (int i = 0; i < 10; ++i) text += std::to_string(100 - i) + " 1 2025-12-15T15:47:19Z -\n";
    // A tenth game whose journal field points out of the folder: were it
    // trusted, the next better game would delete the victim.
    for (const char* name : {"../victim", "../../../victim", "../../victim"}) {
        // Written again for each name, since the save at the end of the last round replaced the
        // table.
        workspace.WriteFile("share/quillory/records",
                            text + "1 1 2025-12-15T15:47:19Z " + name + "\n");
        KeepFinishedGame(1000, 1, {});
        EXPECT_EQ(workspace.ReadFile("victim"), "keep me") << name;
        EXPECT_EQ(workspace.ReadFile("share/quillory/victim"), "keep me") << name;
    }
}

// Two runs that end games at the same moment keep both: the second run's
// save comes while the first holds the records between reading and writing.
TEST(RecordFiles, TwoRunsEndingGamesAtOnceKeepBoth) {
    TempWorkspace workspace;
    KeepFinishedGame(50, 1, Bytes("earlier"));
    ASSERT_TRUE(RunTwoSavesAtOnce([] { KeepFinishedGame(100, 1, Bytes("first run")); }, "/records",
                                  [] { KeepFinishedGame(200, 2, Bytes("second run")); }));
    const std::vector<GameRecord> records = LoadRecords();
    // A second run that worked from a table read before the first one wrote would overwrite it and
    // lose the 100.
    EXPECT_EQ(Scores(records), (std::vector<std::int32_t>{200, 100, 50}));
    std::vector<std::string> named;
    for (const GameRecord& record : records) named.push_back(record.journal);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, Journals());  // no journal left that no line names
}

struct FailedSaveCase {
    const char* what;
    const char* blocked;            // a file where this directory should be; null: a full disk
    std::vector<std::string> told;  // the files the lines name
};

// A save that fails is told, one line a file, and the game counts as not kept.
TEST(RecordFiles, EachFailedSaveIsToldOnStandardError) {
    // The lists are exact. With no records directory one line about the table is enough, although
    // the journal has no place either. On a full disk three files are named and best.qrec is not
    // among them.
    const FailedSaveCase cases[] = {
        {"no records directory", "share/quillory", {"share/quillory/records"}},
        {"no journals directory", "share/quillory/journals", {"share/quillory/journals"}},
        {"no state directory",
         "state/quillory",
         {"state/quillory/last.qrec", "state/quillory/best.qrec"}},
        {"a full disk",
         nullptr,
         {"state/quillory/last.qrec", "share/quillory/journals/", "share/quillory/records"}},
    };
    for (const FailedSaveCase& c : cases) {
        TempWorkspace workspace;
        // A plain file in the place of a directory blocks it even for root, whom permission bits
        // would not stop.
        if (c.blocked) workspace.WriteFile(c.blocked, "a file");
        SetUserFileWriteFault(c.blocked ? -1 : 3);
        testing::internal::CaptureStderr();
        const KeptGame kept = KeepFinishedGame(100, 1, Bytes("a game"));
        const std::string told = testing::internal::GetCapturedStderr();
        // The value -1, also passed for the blocked cases, means no fault. It is set again here so
        // that later saves, such as the one after the loop, can write.
        SetUserFileWriteFault(-1);
        // This holds for the state directory too, where the lines name just last.qrec and
        // best.qrec and none speaks of the table.
        EXPECT_FALSE(kept.saved) << c.what;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), static_cast<long>(c.told.size()))
            << c.what << ": " << told;
        for (const std::string& file : c.told)
            EXPECT_NE(told.find("quillory: could not save " + workspace.Path() + "/" + file),
                      std::string::npos)
                << c.what << ": " << told;
    }
    TempWorkspace workspace;
    EXPECT_TRUE(KeepFinishedGame(100, 1, Bytes("a game")).saved);
}

// A journal is the player's own, as the other files the game keeps for
// the player: readable by nobody else.
TEST(RecordFiles, AKeptJournalIsThePlayersAlone) {
    TempWorkspace workspace;
    // Under this mask a file created with the usual mode 0666 would come out as 0644. The 0600
    // expected below must therefore come from the save itself and not from a strict mask in the
    // environment.
    const mode_t before = umask(022);
    ASSERT_TRUE(KeepFinishedGame(100, 1, Bytes("a game")).saved);
    umask(before);
    const std::vector<GameRecord> records = LoadRecords();
    ASSERT_EQ(records.size(), 1u);
    struct stat info;
    ASSERT_EQ(
        stat((workspace.Path() + "/share/quillory/journals/" + records[0].journal).c_str(), &info),
        0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A records file far longer than ours is read whole (up to a megabyte) for
// its games: a game after an overlong line stays in the table that the next
// game writes, and so does its journal.
TEST(RecordFiles, AGameAfterAnOverlongLineStaysInTheTable) {
    TempWorkspace workspace;
    const std::string journal = "20251215T154719Z-400.qrec";
    workspace.WriteFile("share/quillory/journals/" + journal, "its journal");
    workspace.WriteFile("share/quillory/records",
                        "quillory records 1\r\n" + std::string(6000, 'x') + "\r\n" +
                            "400 3 2025-12-15T15:47:19Z " + journal + "\r\n");
    ASSERT_EQ(Scores(LoadRecords()), std::vector<std::int32_t>{400});
    // The damaged table is set aside with a line on standard error. It is captured and thrown away
    // to keep the test output readable.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(KeepFinishedGame(4, 1, Bytes("a short game")).saved);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Scores(LoadRecords()), (std::vector<std::int32_t>{400, 4}));
    EXPECT_EQ(LoadRecords()[0].journal, journal);
    EXPECT_TRUE(workspace.Exists("share/quillory/journals/" + journal));
}

// A run killed between writing its journal and the table leaves a journal no
// line names: the next table written under the lock takes it away once it is
// older than a minute. A younger one (another run's, on its way), one the
// damaged copy kept aside names, other names and links stay.
TEST(RecordFiles, AJournalNoLineNamesGoesWithTheNextTable) {
    TempWorkspace workspace;
    const std::string dir = "share/quillory/journals/";
    const char* const orphan = "20251215T154719Z-300.qrec";
    const char* const young = "20251215T154720Z-301.qrec";
    const char* const namedAside = "20251215T154721Z-302.qrec";
    const char* const notOurs = "my notes.txt";
    for (const char* name : {orphan, young, namedAside, notOurs})
        workspace.WriteFile(dir + name, name);
    workspace.WriteFile("elsewhere", "not a journal");
    ASSERT_EQ(symlink((workspace.Path() + "/elsewhere").c_str(),
                      (workspace.Path() + "/" + dir + "20251215T154722Z-303.qrec").c_str()),
              0);
    // The name stands inside text that is no table line, so it protects its journal only if names
    // are looked for anywhere in the copy, not just in lines that parse.
    workspace.WriteFile("share/quillory/records.damaged",
                        std::string("garbage ") + namedAside + " more\r\n");
    // Five minutes is well past the limit of one. The young journal is left out of the loop below
    // and keeps the time of its writing.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name : {orphan, namedAside, notOurs})
        fs::last_write_time(workspace.Path() + "/" + dir + name, longAgo);
    ASSERT_TRUE(KeepFinishedGame(100, 1, Bytes("a game")).saved);
    std::vector<std::string> expected = {young, namedAside, "20251215T154722Z-303.qrec", notOurs,
                                         LoadRecords()[0].journal};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Journals(), expected);
    EXPECT_EQ(workspace.ReadFile("elsewhere"), "not a journal");
}

// Whatever stands as ".quillory-lock" (a FIFO, a directory, a link), two
// runs ending games at once keep both: the directory itself is locked.
TEST(RecordFiles, NothingInTheDirectoryUndoesTheLock) {
    // A lock file opened under this name would be in trouble with each of these: a FIFO can block
    // on opening, a directory cannot be opened for writing, and the link leads nowhere.
    for (const char* what : {"fifo", "directory", "link"}) {
        TempWorkspace workspace;
        KeepFinishedGame(50, 1, Bytes("earlier"));
        const std::string lock = workspace.Path() + "/share/quillory/.quillory-lock";
        // Clears the name, since mkfifo fails on an existing one. Removing a file that is not
        // there is no error.
        std::filesystem::remove(lock);
        if (std::string(what) == "fifo") {
            ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
        }
        if (std::string(what) == "directory") std::filesystem::create_directory(lock);
        if (std::string(what) == "link") std::filesystem::create_symlink("/nowhere", lock);
        const bool ran =
            RunTwoSavesAtOnce([] { KeepFinishedGame(100, 1, Bytes("first run")); }, "/records",
                              [] { KeepFinishedGame(200, 2, Bytes("second run")); });
        ASSERT_TRUE(ran) << what;
        EXPECT_EQ(Scores(LoadRecords()), (std::vector<std::int32_t>{200, 100, 50})) << what;
    }
}

// Another process holding the lock for good (a run stopped in its save):
// a game ending waits a bounded time, then saves nothing and says so.
TEST(RecordFiles, ALockHeldForGoodEndsTheWaitAndSavesNothing) {
    TempWorkspace workspace;
    KeepFinishedGame(50, 1, Bytes("earlier"));
    const std::string before = workspace.ReadFile("share/quillory/records");
    // Through the first pipe the child reports that it has the lock, and through the second the
    // test tells it to let go.
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    // Empties the output buffers before the fork, so the child does not inherit a copy of pending
    // text.
    std::fflush(nullptr);
    const pid_t holder = fork();
    if (holder == 0) {
        close(held[0]);
        // The child must give up its own writing end. The read below ends when the last writer
        // closes, and with this end open it would wait forever.
        close(release[1]);
        const int fd = open((workspace.Path() + "/share/quillory").c_str(), O_RDONLY | O_DIRECTORY);
        char byte = 'h';
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(held[1], &byte, 1) != 1) _exit(3);
        (void)!read(release[0], &byte, 1);  // until the test lets go
        _exit(0);
    }
    // With this end closed here, a child that fails before its byte makes the read below return 0,
    // and the test fails instead of hanging.
    close(held[1]);
    close(release[0]);
    char byte = 0;
    // Waits until the lock is really taken. Without this the save could get there first and
    // succeed.
    ASSERT_EQ(read(held[0], &byte, 1), 1);
    testing::internal::CaptureStderr();
    const KeptGame kept = KeepFinishedGame(100, 1, Bytes("a game"));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(kept.saved);
    EXPECT_NE(told.find("another run of the game held"), std::string::npos) << told;
    EXPECT_EQ(workspace.ReadFile("share/quillory/records"), before);
    close(release[1]);
    int status = 0;
    // The kernel drops the lock when the child is gone, so the last save has to come after this
    // wait.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(
        KeepFinishedGame(100, 1, Bytes("a game")).saved);  // the holder gone, it saves again
}

// journals/ as a link to another directory: nothing is written or removed
// there. A journal that is a link to a file outside: never copied as best.qrec.
TEST(RecordFiles, NoLinkIsFollowedOutOfTheJournals) {
    {
        TempWorkspace workspace;
        std::filesystem::create_directories(workspace.Path() + "/elsewhere");
        workspace.WriteFile("elsewhere/20251215T154719Z-1.qrec", "someone's file");
        std::filesystem::create_directories(workspace.Path() + "/share/quillory");
        std::filesystem::create_directory_symlink(workspace.Path() + "/elsewhere",
                                                  workspace.Path() + "/share/quillory/journals");
        workspace.WriteFile("share/quillory/records",
                            "quillory records 1\n"
                            "1 1 2025-12-15T15:47:19Z 20251215T154719Z-1.qrec\n");
        testing::internal::CaptureStderr();
        // The first of these games fill the table, and a later one pushes the game with score 1
        // out. Removing its journal through the link would delete the file in elsewhere.
        for (int game = 0; game < 10; ++game) KeepFinishedGame(100 + game, 1, Bytes("a game"));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("journals: it is a link to another directory"), std::string::npos)
            << told;
        EXPECT_EQ(workspace.ReadFile("elsewhere/20251215T154719Z-1.qrec"), "someone's file");
        // One entry means that none of the ten new journals was written through the link.
        EXPECT_EQ(std::distance(fs::directory_iterator(workspace.Path() + "/elsewhere"), {}), 1);
    }
    {
        TempWorkspace workspace;
        workspace.WriteFile("outside", "a file outside");
        std::filesystem::create_directories(workspace.Path() + "/share/quillory/journals");
        std::filesystem::create_symlink(
            workspace.Path() + "/outside",
            workspace.Path() + "/share/quillory/journals/20251215T154719Z-900.qrec");
        workspace.WriteFile("share/quillory/records",
                            "quillory records 1\n"
                            "900 1 2025-12-15T15:47:19Z 20251215T154719Z-900.qrec\n");
        // The 100 ranks second, so the best game is still the 900, whose journal is the link.
        KeepFinishedGame(100, 1, Bytes("a game"));
        // best.qrec may be missing or hold something else; it just must not hold the text of the
        // outside file.
        EXPECT_FALSE(workspace.Exists("state/quillory/best.qrec") &&
                     workspace.ReadFile("state/quillory/best.qrec") == "a file outside");
        EXPECT_EQ(workspace.ReadFile("outside"), "a file outside");
    }
}

// A run killed after writing its journal and before the table: its journal
// is an orphan, and goes with the next table once older than a minute.
TEST(RecordFiles, TheJournalOfARunKilledInItsSaveGoesWithTheNextTable) {
    TempWorkspace workspace;
    KeepFinishedGame(50, 1, Bytes("earlier"));
    std::fflush(nullptr);
    const pid_t run = fork();
    if (run == 0) {
        // Set in the child alone, so the parent saves without it. SIGKILL cannot be caught, so no
        // destructor runs and the shared workspace stays in place for the parent.
        SetUserFileHooks(
            [](const std::string& path) {
                // The length is checked first because size() - 8 would wrap around for a shorter
                // path.
                if (path.size() >= 8 && path.compare(path.size() - 8, 8, "/records") == 0)
                    raise(SIGKILL);
            },
            nullptr);
        KeepFinishedGame(100, 1, Bytes("killed in its save"));
        // Reached only if the hook did not fire; the exit is then a normal one and the WIFSIGNALED
        // check fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::vector<std::string> left = Journals();
    ASSERT_EQ(left.size(), 2u);  // the earlier game's and the orphan
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // Both journals are aged, the named one too. The journal of the 50 must then survive because a
    // line names it, not because it is young.
    for (const std::string& name : left)
        fs::last_write_time(RecordsDirectory() + "/journals/" + name, longAgo);
    KeepFinishedGame(10, 1, Bytes("the next game"));
    std::vector<std::string> named;
    for (const GameRecord& record : LoadRecords()) named.push_back(record.journal);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(Journals(), named);
    // The 100 never reached the table, so the killed game is lost as a whole and does not come
    // back through its journal.
    EXPECT_EQ(Scores(LoadRecords()), (std::vector<std::int32_t>{50, 10}));
}

}  // namespace
