#include "records/game_keeping.h"

#include <algorithm>
#include <vector>

#include "records/game_recording.h"
#include "records/game_replay.h"
#include "records/record_files.h"
#include "records/replay_speed.h"
#include "records/table_screen.h"

namespace {

bool watchedEnded = false;  // see LastGameWatched

}  // namespace

void GameStarted() {
    watchedEnded = false;
    StartRecording();
}

FrameKeys TakeFrameKeys() {
    if (ReplayRunning() && !ApplyDueReplayEvents()) return FrameKeys::Wait;
    return TakeRecordedFrameKeys() ? FrameKeys::Taken : FrameKeys::NoneLeft;
}

std::uint32_t GameClock() { return ReplayClock(); }

GameEnd GameEnded(std::int32_t score, std::int32_t levelReached) {
    GameEnd end;
    const bool replayed = ReplayRunning();
    const bool watched = WatchingFromTable() && replayed;
    const std::vector<std::uint8_t> journal = FinishJournal();
    // A replay records nothing and is no new game.
    if (!journal.empty()) {
        const KeptGame kept = KeepFinishedGame(score, levelReached, journal);
        end.place = kept.place;
        end.saved = kept.saved;
        NoteGameJustPlayed(kept.place);
    }
    const std::int32_t best = BestScore();
    end.best = replayed ? best : std::max(best, score);
    // From the table the game-over picture behind it comes back, as it was.
    if (watched)
        end.next = ReturnToTable;
    else
        watchedEnded = replayed && ReplayPaced();
    return end;
}

bool LastGameWatched() { return watchedEnded; }
