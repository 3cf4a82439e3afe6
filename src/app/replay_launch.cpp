#include "app/replay_launch.h"

#include "app/entry.h"
#include "app/main_loop.h"
#include "audio/music.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/file_locator.h"
#include "game/game_frame.h"
#include "records/game_recording.h"
#include "records/game_replay.h"
#include "records/table_screen.h"
#include "screens/title_screen.h"

namespace {

bool requested = false;
GameJournal requestedJournal;

}  // namespace

void RequestReplay(const GameJournal& journal) {
    requestedJournal = journal;
    requested = true;
}

bool ReplayRequested() { return requested; }

void StartRequestedReplay() {
    requested = false;
    BeginReplay(requestedJournal, true);
    requestedJournal = GameJournal();
}

void EndReplayByKey(int virtualKey) {
    // Tab held fast-forwards the game watched (FollowReplaySpeed).
    if (!ReplayRunning() || virtualKey == VK_TAB) return;
    StopReplay();
    if (WatchingFromTable()) {
        if (GameInProgress) ReleaseGame();
        ReturnToTable();
    } else {
        AbandonGame();
        ClearBackBuffer(0);
        PresentFrame();
        PlayTitleMusic();
        SetUpTitleScreen();
    }
    WaitForKeysReleased({virtualKey});  // the screen must not take it as its own
}

bool VerifyJournal(const GameJournal& journal, std::string* report, std::string* why) {
    ChooseLanguage();
    UnreadDataFile.clear();
    if (!StartUp(nullptr, SW_SHOWDEFAULT)) {
        *why = "the game could not start";
        ShutDown();
        return false;
    }
    const bool same = VerifyReplayOf(journal, report, why);
    ShutDown();
    // Without all its data the game may not have played as recorded.
    if (same && !UnreadDataFile.empty()) *why = "the game's data file " + UnreadDataFile + " could not be read";
    return same && UnreadDataFile.empty();
}
