// Finished games are kept in the player's state directory: last.qrec
// always, best.qrec only when the score beats it (it is the best game of
// the records, the earlier of equal scores); each replaced whole.
#include <gtest/gtest.h>

#include "platform/user_files.h"
#include "records/journal_files.h"
#include "records/record_files.h"
#include "support/temp_workspace.h"

namespace {

// Finished games are passed to KeepFinishedGame in a temporary workspace, and the files it leaves
// are compared byte for byte with the journals expected there. The score doubles as the seed, so
// each score has its own recognisable journal, and building it again for the same score must give
// the same bytes. That lets a test name the expected best game by its score alone.
std::vector<std::uint8_t> JournalScoring(std::int32_t score) {
    GameJournal journal;
    journal.seed = static_cast<std::uint32_t>(score);
    AppendFrameKeys(&journal, 0);
    journal.outcome.score = score;
    return EncodeJournal(journal);
}

std::string Kept(const TempWorkspace& ws, const char* name) {
    return ws.ReadFile("state/quillory/" + std::string(name));
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(JournalFiles, LiveInTheStateDirectory) {
    TempWorkspace ws;
    EXPECT_EQ(JournalDirectory(), ws.StateDir() + "/quillory");
}

TEST(JournalFiles, BestIsReplacedOnlyWhenBeaten) {
    TempWorkspace ws;
    const struct {
        std::int32_t score;
        std::int32_t bestAfter;
    } games[] = {{100, 100}, {50, 100}, {100, 100}, {200, 200}, {0, 200}};
    // All games share one workspace, so each row starts from the files of the row before: 50 after
    // 100 replaces only last.qrec, and 0 after 200 leaves the best at 200.
    for (const auto& game : games) {
        const std::vector<std::uint8_t> bytes = JournalScoring(game.score);
        KeepFinishedGame(game.score, 1, bytes);
        EXPECT_EQ(Kept(ws, "last.qrec"), AsText(bytes)) << game.score;
        EXPECT_EQ(Kept(ws, "best.qrec"), AsText(JournalScoring(game.bestAfter))) << game.score;
    }
}

TEST(JournalFiles, ADamagedBestCountsAsBeaten) {
    TempWorkspace ws;
    ws.WriteFile("state/quillory/best.qrec", "QREC and then nonsense");
    const std::vector<std::uint8_t> bytes = JournalScoring(0);
    // Even a score of 0 must replace a best that cannot be decoded.
    KeepFinishedGame(0, 1, bytes);
    EXPECT_EQ(Kept(ws, "best.qrec"), AsText(bytes));
}

// A save that fails half way (a full disk) leaves the kept games whole.
TEST(JournalFiles, AFailedSaveKeepsTheOldFiles) {
    TempWorkspace ws;
    const std::vector<std::uint8_t> first = JournalScoring(10);
    KeepFinishedGame(10, 1, first);
    // The fault is set only after a good save, so there are old files to lose; 20 beats 10, so a
    // working save would have replaced both.
    SetUserFileWriteFault(8);
    EXPECT_FALSE(KeepFinishedGame(20, 1, JournalScoring(20)).saved);
    SetUserFileWriteFault(-1);
    EXPECT_EQ(Kept(ws, "last.qrec"), AsText(first));
    EXPECT_EQ(Kept(ws, "best.qrec"), AsText(first));
}

TEST(JournalFiles, LoadingRefusesWhatIsNoJournal) {
    TempWorkspace ws;
    ws.WriteFile("text.qrec", "hello");
    // The three paths fail at different stages: nothing to open, something that is no file, and a
    // file whose contents are foreign.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{ws.Path() + "/missing.qrec", "No such file or directory"},
                 {ws.Path(), "not a regular file"},
                 {ws.Path() + "/text.qrec", "not a Quillory journal"}};
    for (const auto& c : cases) {
        GameJournal journal;
        std::string why;
        EXPECT_FALSE(LoadJournalFile(c.path, &journal, &why)) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
    }
}

}  // namespace
