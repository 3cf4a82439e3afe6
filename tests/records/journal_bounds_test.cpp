// Journals that would take hours to play again are refused, and the game
// never keeps one that it would refuse; a replay in the window answers its
// keys whatever the journal holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/events.h"
#include "platform/win_api.h"
#include "records/game_journal.h"
#include "records/game_recording.h"
#include "records/game_replay.h"
#include "shared/options_state.h"
#include "support/fresh_state.h"
#include "support/temp_workspace.h"

namespace {

// An idle game of the given frames with switches away before the given frames.
GameJournal IdleGame(std::uint32_t frames, const std::vector<std::uint32_t>& restoresAt) {
    GameJournal j;
    j.gameVersion = "1.0";
    for (std::uint32_t left = frames; left > 0; left -= j.runs.back().frames)
        j.runs.push_back({0, static_cast<std::uint16_t>(std::min<std::uint32_t>(left, 0xFFFF))});
    for (std::uint32_t frame : restoresAt)
        j.events.push_back({frame, JournalEventKind::Restore, 1});
    return j;
}

std::vector<std::uint32_t> Repeated(std::uint32_t frame, int count) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(count), frame);
}

std::string Decoding(const GameJournal& j) {
    const std::vector<std::uint8_t> bytes = EncodeJournal(j);
    GameJournal back;
    std::string why;
    return DecodeJournal(bytes.data(), bytes.size(), &back, &why) ? "" : why;
}

// One game of at most 24 hours at 40 frames a second; longer ones (up to
// 2^28 frames fit the file's limits and took hours to verify) are refused.
TEST(JournalBounds, AtMostADayOfFrames) {
    const std::uint32_t day = 24u * 60 * 60 * 40;
    EXPECT_EQ(Decoding(IdleGame(day, {})), "");
    const std::string tooLong = "too many frames in the journal (more than 24 hours of play)";
    EXPECT_EQ(Decoding(IdleGame(day + 1, {})), tooLong);
    EXPECT_EQ(Decoding(IdleGame(1u << 28, {})), tooLong);
}

// A hundred switches away at any time, and ten more for each minute played
// before them (2400 frames); a million at the first frame took hours to
// verify.
TEST(JournalBounds, SwitchesAwayAreBoundedByTheTimePlayed) {
    const std::string tooMany = "too many switches away in the journal for the time played";
    const struct {
        const char* name;
        std::vector<std::uint32_t> restoresAt;
        bool kept;
    } cases[] = {
        {"100 at the start", Repeated(0, 100), true},
        {"101 at the start", Repeated(0, 101), false},
        {"101st after 240 frames",
         [] {
             auto r = Repeated(0, 100);
             r.push_back(240);
             return r;
         }(),
         true},
        {"101st after 239 frames",
         [] {
             auto r = Repeated(0, 100);
             r.push_back(239);
             return r;
         }(),
         false},
        {"110 after one minute", Repeated(2400, 110), true},
        {"111 after one minute", Repeated(2400, 111), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoding(IdleGame(2400, c.restoresAt)), c.kept ? "" : tooMany) << c.name;
}

// Recording stops, and the game is not kept, where its journal would no
// longer be read back: the game itself plays on.
TEST(JournalBounds, TheGameKeepsNoJournalItWouldRefuse) {
    const struct {
        std::uint32_t framesFirst;
        int restores;
        bool kept;
    } cases[] = {{0, 100, true}, {0, 101, false}, {240, 101, true}};
    for (const auto& c : cases) {
        TempWorkspace ws;
        ResetToProgramStart();
        StartRecording();
        FrameKeys keys;
        for (std::uint32_t i = 0; i < c.framesFirst; ++i) TakeRecordedFrameKeys(&keys);
        for (int i = 0; i < c.restores; ++i) RecordEvent(JournalEventKind::Restore, 0);
        TakeRecordedFrameKeys(&keys);
        const std::vector<std::uint8_t> bytes = FinishJournal();
        EXPECT_EQ(!bytes.empty(), c.kept) << c.restores << " after " << c.framesFirst;
        GameJournal back;
        std::string why;
        if (c.kept) {
            EXPECT_TRUE(DecodeJournal(bytes.data(), bytes.size(), &back, &why)) << why;
        }
    }
}

// In the window the replay goes back to the message loop between two events
// when a message waits (each event may start the level again); a
// verification, with no window to answer, applies them all.
TEST(JournalBounds, AReplayInTheWindowStopsBetweenEventsForAMessage) {
    for (const bool paced : {true, false}) {
        ResetToProgramStart();
        GameJournal j = IdleGame(10, {});
        for (int i = 0; i < 3; ++i) j.events.push_back({0, JournalEventKind::GraphicsToggled, 0});
        StartReplayOf(j, paced);
        const std::uint8_t slowBefore = SlowGraphics;
        PostKeyDown(VK_ESCAPE);
        ApplyDueReplayEvents();
        JournalEvent due;
        EXPECT_EQ(PeekDueEvent(&due), paced) << paced;
        EXPECT_NE(SlowGraphics, slowBefore) << "one event is applied first";
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        ApplyDueReplayEvents();
        EXPECT_FALSE(PeekDueEvent(&due)) << paced;
        EXPECT_NE(SlowGraphics, slowBefore) << "three switches in all";
        StopReplay();
    }
}

}  // namespace
