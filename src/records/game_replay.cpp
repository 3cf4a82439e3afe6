#include "records/game_replay.h"

#include <algorithm>

#include "game/game_frame.h"
#include "platform/win_api.h"
#include "records/game_outcome.h"
#include "records/game_recording.h"
#include "screens/game_over_screen.h"
#include "shared/app_state.h"
#include "shared/options_state.h"

namespace {

// A watched pause is cut to a second: the picture stands still all the
// while, and the recorded length (time spent away included) is no part of
// the game.
constexpr std::uint32_t MaxWatchedPauseMs = 1000;

// A paced replay is shown in the window, which must answer its keys and
// its close between any two events (each may rebuild the level).
bool MessageWaits() { return ReplayPaced() && GetInputState(); }

// An event of the journal done again; the end of a pause is the pause's own
// business (ReplayPauseStep), and outside one there is nothing to end.
void ApplyEvent(const JournalEvent& event) {
    switch (event.kind) {
    case JournalEventKind::Restore: RestoreGame(event.value != 0); break;
    case JournalEventKind::GraphicsToggled:
        SlowGraphics = static_cast<std::uint8_t>(~SlowGraphics);
        break;
    case JournalEventKind::PauseEnded: break;
    }
}

// Runs the replay's frames and pauses until the journal is used up.
void RunReplayToItsEnd() {
    while (ReplayRunning()) {
        if (ScreenHandler == GameFrame)
            RunGameFrame();
        else if (ScreenHandler == PauseHandler)
            PauseHandler();
        else
            FinishJournal();  // no screen of the game is up: nothing more to replay
    }
}

}  // namespace

void BeginReplay(const GameJournal& journal, bool paced) {
    StartReplayOf(journal, paced);
    StartNewGame();
}

bool ApplyDueReplayEvents() {
    JournalEvent event;
    while (PeekDueEvent(&event)) {
        DropDueEvent();
        ApplyEvent(event);
        if (MessageWaits()) return false;
    }
    return true;
}

PauseStep ReplayPauseStep() {
    JournalEvent event;
    while (PeekDueEvent(&event)) {
        if (event.kind == JournalEventKind::PauseEnded) {
            const std::uint32_t length = std::min(event.value, MaxWatchedPauseMs);
            if (ReplayPaced() && GameClock() - PauseStartTime < length) return PauseStep::Stay;
            DropDueEvent();
            return PauseStep::Leave;
        }
        DropDueEvent();
        ApplyEvent(event);
        if (MessageWaits()) return PauseStep::Stay;
    }
    // The recorded game never left this pause: the program was closed in it.
    return PauseStep::NoneLeft;
}

bool VerifyReplay(const std::vector<std::uint8_t>& bytes, std::string* report, std::string* why) {
    GameJournal journal;
    return DecodeJournal(bytes.data(), bytes.size(), &journal, why) &&
           VerifyReplayOf(journal, report, why);
}

bool VerifyReplayOf(const GameJournal& journal, std::string* report, std::string* why) {
    BeginReplay(journal, false);
    RunReplayToItsEnd();
    const GameOutcome outcome = ReplayOutcome();
    AbandonGame();
    *report = OutcomeReport(outcome);
    if (outcome != journal.outcome) {
        *why = "the replay ends differently from the recorded game";
        return false;
    }
    return true;
}
