// Every test starts from ResetGameState: whatever an earlier test left in a
// module, each module puts itself back as a fresh program holds it.
#include <gtest/gtest.h>

#include "app/replay_launch.h"
#include "engine/files/file_locator.h"
#include "engine/files/picture_notices.h"
#include "game/monsters.h"
#include "game/viewer.h"
#include "platform/headless/headless.h"
#include "records/game_recording.h"
#include "support/fresh_state.h"
#include "support/temp_workspace.h"
// After the platform's headers: jpeglib.h defines TRUE and FALSE.
#include "engine/files/jpeg_library.h"

namespace {

bool SameView(const ViewerState& a, const ViewerState& b) {
    return a.autoPan == b.autoPan && a.zoom == b.zoom && a.centreX == b.centreX &&
           a.centreY == b.centreY && a.velocityX == b.velocityX && a.velocityY == b.velocityY;
}

bool NoMonsters() {
    return BouncerCount == 0 && SnakeCount == 0 && DrifterCount == 0 && EaterCount == 0 &&
           ChaserCount == 0 && Snakes[MaxMonstersPerKind - 1].bodyLength == 0 && Chasers[0].x == 0;
}

// True when the decoder's library loads as the program would load it.
bool JpegLibraryLoads() {
    const bool loaded = OpenJpegLibrary() != nullptr;
    CloseJpegLibrary();
    return loaded;
}

// A picture's box is shown once in a run: a fresh program shows it again.
void ShowPictureNotice() {
    NotePictureNotShown("FELD1.JPG", "it is damaged");
    ShowPictureNotices();
}

bool PictureNoticeShowsAgain() {
    headless::ForgetMessageBoxes();
    ShowPictureNotice();
    return headless::MessageBoxes().size() == 1;
}

struct ModuleCase {
    const char* module;
    void (*dirty)();  // leaves the module as a game or a test may
    bool (*fresh)();  // the module reads as in a program just started
};

const ModuleCase kModules[] = {
    {"viewer",
     [] {
         StartLevelView();
         Viewer.zoom = 7;
         Viewer.centreX = 123;
     },
     [] { return SameView(Viewer, ViewerState{}); }},
    {"monsters",
     [] {
         SnakeCount = ChaserCount = 3;
         Snakes[MaxMonstersPerKind - 1].bodyLength = 40;
         Chasers[0].x = 17;
     },
     NoMonsters},
    {"file locator", [] { LocateFile("NOWHERE.PIX"); }, [] { return UnreadDataFile.empty(); }},
    {"picture notices", ShowPictureNotice, PictureNoticeShowsAgain},
    {"JPEG library", [] { LoadJpegLibraryFrom("libjpeg-not-installed.so.62"); }, JpegLibraryLoads},
    {"replay launch", [] { RefuseReplay("game.qrec", "not a journal"); },
     [] { return !ReplayRequested(); }},
    {"recording",
     [] {
         GameJournal journal;
         journal.englishTexts = 1;
         StartReplayOf(journal, true);
     },
     [] { return !ReplayRunning() && !ReplayPaced() && !ReplayFinished(); }},
};

TEST(FreshState, EachModuleForgetsWhatAnEarlierTestLeftInIt) {
    TempWorkspace workspace;               // the locator searches the empty tree below it
    ::testing::internal::CaptureStderr();  // what the modules say of the mess made
    for (const ModuleCase& c : kModules) {
        c.dirty();
        EXPECT_FALSE(c.fresh()) << c.module << ": left as a fresh program's";
        ResetGameState();
        EXPECT_TRUE(c.fresh()) << c.module;
    }
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
