/*
 * Runs the whole program on the headless backend under a timed input script, collects the journal
 * it saved, and replays a journal on a fresh display or in the program's next run. The scripts
 * here do not wait for anything: they schedule events at virtual times, so RecordSession calls the
 * script after headless::Reset and before WinMain. It resets the game's globals on both sides of
 * the run, so that nothing carries over in either direction.
 */
#include "support/recorded_session.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/entry.h"
#include "app/replay_launch.h"
#include "platform/headless/headless.h"
#include "platform/user_files.h"
#include "records/game_replay.h"
#include "records/journal_files.h"
#include "support/display_fixture.h"
#include "support/fresh_state.h"

namespace {

constexpr int kKeyP = 0x50;

// Holds a key from one moment to another.
void Hold(int key, DWORD fromMs, DWORD toMs) {
    headless::PressKey(key, fromMs);
    headless::ReleaseKey(key, toMs);
}

// A square off the top edge: down, right, back up onto the edge.
void Square(DWORD atMs, DWORD sideMs) {
    Hold(VK_DOWN, atMs, atMs + sideMs);
    Hold(VK_RIGHT, atMs + sideMs, atMs + 2 * sideMs);
    // With a side of 400 from 2000 the keys change at 2400 and 2800, and the way up ends at 3400.
    // Its extra 200 ms leave slack for getting back onto the edge, which closes the cut.
    Hold(VK_UP, atMs + 2 * sideMs, atMs + 3 * sideMs + 200);
}

}  // namespace

std::vector<std::uint8_t> RecordSession(const TempWorkspace& workspace,
                                        const std::function<void()>& script,
                                        const headless::Config& config) {
    ResetGameState();
    headless::Reset(config);
    script();
    WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    ResetGameState();
    std::vector<std::uint8_t> journal;
    ReadUserFile(workspace.StateDir() + "/quillory/last.qrec", JournalMaxFileSize, &journal);
    return journal;
}

GameJournal ReplayShortGameInTheWindowNext(const TempWorkspace& workspace,
                                           void (*change)(GameJournal*)) {
    // RecordSession does not link the archives itself. Because this does, a workspace that already
    // has the links must not be passed: creating them again throws.
    workspace.LinkDataSet();
    const std::vector<std::uint8_t> bytes = RecordSession(workspace, ScriptShortGame);
    GameJournal journal;
    std::string why;
    // EXPECT_TRUE, since gtest's ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(DecodeJournal(bytes.data(), bytes.size(), &journal, &why)) << why;
    if (change) change(&journal);
    // Removed so that a last.qrec found after the replay can only come from that run.
    std::remove((workspace.StateDir() + "/quillory/last.qrec").c_str());
    ResetGameState();
    headless::Reset();
    // Must come after ResetGameState, which resets the replay launch too.
    RequestReplay(journal);
    return journal;
}

bool VerifyOnHeadless(const std::vector<std::uint8_t>& journal, std::string* report,
                      std::string* why, int greenBits) {
    HeadlessDisplay display(greenBits);
    return VerifyReplay(journal, report, why);
}

void ScriptStartGame() {
    headless::TapKey(VK_RETURN, 500);   // title -> menu
    headless::TapKey(VK_RETURN, 1000);  // menu -> start picture
    headless::TapKey(VK_RETURN, 1500);  // start picture -> game
}

void ScriptShortGame() {
    ScriptStartGame();
    Square(2000, 400);
    headless::TapKey(kKeyP, 4000);
    headless::TapKey(kKeyP, 5000);
    headless::Activate(false, 5500);
    // One millisecond after the switch away, so the surfaces are lost while the program is
    // inactive.
    headless::LoseSurfaces(5501);
    headless::Activate(true, 6000);
    Square(6500, 300);
    headless::TapKey(VK_F2, 8000);
    headless::TapKey(VK_ESCAPE, 9000);   // game over
    headless::TapKey(VK_ESCAPE, 10000);  // title
    headless::CloseWindow(11000);
}

void ScriptClosedInPause() {
    ScriptStartGame();
    Square(2000, 300);
    // P is not pressed a second time, so the pause still holds when the window closes.
    headless::TapKey(kKeyP, 4000);
    headless::CloseWindow(5000);
}
