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
#include "screens/game_over_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"

namespace {

struct Request {
    bool requested = false;
    GameJournal journal;
    std::string refusal;  // why the file cannot be watched, after its name
};

Request request;

// Started from a file manager, the program has no terminal for stderr.
void ShowRefusal() {
    const std::string text =
        std::string(EnglishTexts ? "This game cannot be watched:"
                                 : "Dieses Spiel l\xE4sst sich nicht ansehen:") +
        "\n\n" + request.refusal;
    request.refusal.clear();
    StopMusic();
    ShowErrorBox(text.c_str(), "Quillory");
    PostQuitMessage(1);
}

}  // namespace

void RequestReplay(const GameJournal& journal) {
    request.journal = journal;
    request.requested = true;
}

void RefuseReplay(const std::string& file, const std::string& why) {
    request.requested = true;
    request.refusal = file + ": " + why;
}

bool ReplayRequested() { return request.requested; }

void StartRequestedReplay() {
    request.requested = false;
    if (!request.refusal.empty()) {
        ShowRefusal();
        return;
    }
    BeginReplay(request.journal, true);
    request.journal = GameJournal();
}

void ResetReplayLaunch() { request = Request{}; }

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
    if (same && !UnreadDataFile.empty())
        *why = "the game's data file " + UnreadDataFile + " could not be read";
    return same && UnreadDataFile.empty();
}
