#include "game/game_keeping.h"

#include <algorithm>
#include <vector>

#include "engine/display/surfaces.h"
#include "game/game_frame.h"
#include "records/game_recording.h"
#include "records/game_replay.h"
#include "records/record_files.h"
#include "records/replay_speed.h"
#include "records/table_screen.h"
#include "screens/game_over_screen.h"
#include "shared/options_state.h"
#include "shared/options_store.h"

namespace {

constexpr int kKeyP = 0x50;

FinalNumbers endedGame;  // for the game-over picture of the game that ended last

void ShowEndedGame() { ShowGameOver(endedGame); }

FinalNumbers NumbersOf(std::int32_t score, std::int32_t levelReached, const KeptGame& kept,
                       bool replayed) {
    FinalNumbers numbers;
    numbers.saved = kept.saved;
    numbers.watched = replayed && ReplayPaced();
    numbers.score = score;
    numbers.level = levelReached;
    // A game played counts even when it could not be stored, a watched one
    // is no new game.
    const std::int32_t best = BestScore();
    numbers.best = replayed ? best : std::max(best, score);
    // A game that could not be kept claims no place among the ten.
    numbers.place = kept.saved ? kept.place : -1;
    return numbers;
}

}  // namespace

void GameStarted() { StartRecording(); }

FrameTake TakeFrameKeys(FrameKeys* keys) {
    if (ReplayRunning() && !ApplyDueReplayEvents()) return FrameTake::Wait;
    return TakeRecordedFrameKeys(keys) ? FrameTake::Taken : FrameTake::NoneLeft;
}

void WaitForFrameKeysReleased(std::initializer_list<int> keys) {
    if (!ReplayRunning()) WaitForKeysReleased(keys);
}

PauseStep TakePauseStep() {
    if (ReplayRunning()) return ReplayPauseStep();
    if (!IsKeyDown(kKeyP)) return PauseStep::Stay;
    WaitForKeysReleased({kKeyP});
    RecordEvent(JournalEventKind::PauseEnded, GameClock() - PauseStartTime);
    return PauseStep::Leave;
}

RestoreStep TakeRestore(bool surfacesLost) {
    if (ReplayRunning()) return surfacesLost ? RestoreStep::End : RestoreStep::Redraw;
    RecordEvent(JournalEventKind::Restore, surfacesLost ? 1 : 0);
    return surfacesLost ? RestoreStep::Rebuild : RestoreStep::Redraw;
}

void LevelReached(std::int32_t levelIndex) {
    if (ReplayRunning()) return;
    if (levelIndex > HighestLevel) HighestLevel = levelIndex;
    SaveOptions();
}

std::uint32_t GameClock() { return ReplayClock(); }

HandlerFunction GameEnded(std::int32_t score, std::int32_t levelReached) {
    const bool replayed = ReplayRunning();
    const bool watched = WatchingFromTable() && replayed;
    const std::vector<std::uint8_t> journal = FinishJournal();
    KeptGame kept;
    // A replay records nothing and is no new game.
    if (!journal.empty()) {
        kept = KeepFinishedGame(score, levelReached, journal);
        NoteGameJustPlayed(kept.place);
    }
    // From the table the game-over picture behind it comes back, as it was.
    if (watched) return ReturnToTable;
    endedGame = NumbersOf(score, levelReached, kept, replayed);
    return ShowEndedGame;
}

void ResetGameKeeping() { endedGame = FinalNumbers{}; }
