/*
 * Keeps one journal being written and one being read, with a frame counter shared by both: it
 * stamps events while recording and tells when they are due while replaying. StartRecording and
 * StartReplayOf set the counter to zero, TakeRecordedFrameKeys advances it, and FinishJournal ends
 * either mode. Starting a replay switches recording off, and no recording starts during one, so
 * the two are not on together.
 */
#include "records/game_recording.h"

#include "engine/display/surfaces.h"
#include "platform/win_api.h"
#include "records/game_outcome.h"
#include "shared/app_state.h"
#include "shared/options_state.h"

#ifndef QUILLORY_VERSION
#define QUILLORY_VERSION "unknown"
#endif

namespace {

// The game being recorded.
struct Recording {
    bool on = false;
    GameJournal journal;
    std::uint32_t restores = 0;
};

// The journal being replayed, and where in it the replay stands.
struct Replay {
    bool on = false;
    bool paced = false;
    GameJournal journal;
    std::size_t runIndex = 0;
    // Frames already served from the run at runIndex: a run of 3 is served at 0, 1 and 2, then the
    // next run starts at 0.
    std::uint16_t runUsed = 0;
    std::size_t eventIndex = 0;
    std::uint8_t ownEnglishTexts = 0, ownSlowGraphics = 0;  // given back after it
};

struct RecorderState {
    std::uint32_t framesTaken = 0;  // frames of the current recording or replay
    Recording recording;
    Replay replay;
    bool replayFinished = false;
    GameOutcome replayOutcome;
};

RecorderState recorder;

std::uint16_t LiveKeys() {
    std::uint16_t keys = 0;
    // Bit i stands for GameKeyList[i], so the list's order is part of what a journal means:
    // entries 0 and 2 held give 5.
    for (int i = 0; i < GameKeyCount; ++i)
        if (IsKeyDown(GameKeyList[i])) keys |= static_cast<std::uint16_t>(1u << i);
    return keys;
}

bool NextReplayedKeys(FrameKeys* keys) {
    Replay& replay = recorder.replay;
    if (replay.runIndex >= replay.journal.runs.size()) return false;
    const KeyRun& run = replay.journal.runs[replay.runIndex];
    keys->bits = run.keys;
    if (++replay.runUsed >= run.frames) {
        ++replay.runIndex;
        replay.runUsed = 0;
    }
    return true;
}

void RecordFrame(FrameKeys keys) {
    if (recorder.framesTaken >= JournalMaxFrames) {
        // FinishJournal returns no bytes once this is off, so the whole journal is dropped while
        // the game plays on.
        recorder.recording.on = false;  // beyond what a journal holds: this game is not kept
        return;
    }
    AppendFrameKeys(&recorder.recording.journal, keys.bits);
}

}  // namespace

bool TakeRecordedFrameKeys(FrameKeys* keys) {
    if (recorder.replay.on) {
        if (!NextReplayedKeys(keys)) return false;
    } else {
        keys->bits = LiveKeys();
        if (recorder.recording.on) RecordFrame(*keys);
    }
    ++recorder.framesTaken;
    return true;
}

void StartRecording() {
    if (recorder.replay.on) return;
    Recording& recording = recorder.recording;
    recording = Recording{};
    recording.journal.gameVersion = QUILLORY_VERSION;
    // A replay seeds the generator with this state, so whatever draws random numbers after this
    // call must draw them in the replay too.
    recording.journal.seed = RandomState();
    recording.journal.slowGraphics = SlowGraphics;
    recording.journal.englishTexts = EnglishTexts;
    recording.on = true;
    recorder.framesTaken = 0;
}

void RecordEvent(JournalEventKind kind, std::uint32_t value) {
    Recording& recording = recorder.recording;
    if (!recording.on) return;
    // The restore count rises only for Restore events that pass the size check, and
    // JournalAllowsRestore gets the number before this one, 0 for the first.
    if (recording.journal.events.size() >= JournalMaxEvents ||
        (kind == JournalEventKind::Restore &&
         !JournalAllowsRestore(recording.restores++, recorder.framesTaken))) {
        recording.on = false;  // more than a journal may hold: this game is not kept
        return;
    }
    // An event after 5 frames is stamped 5 and comes due in a replay when 5 frames are taken,
    // before the sixth.
    recording.journal.events.push_back(JournalEvent{recorder.framesTaken, kind, value});
}

std::vector<std::uint8_t> FinishJournal() {
    if (recorder.replay.on) {
        recorder.replayOutcome = CurrentOutcome();
        recorder.replayFinished = true;
        StopReplay();
        return {};
    }
    Recording& recording = recorder.recording;
    if (!recording.on) return {};
    // Cleared here so that a second call for the same game returns nothing.
    recording.on = false;
    recording.journal.outcome = CurrentOutcome();
    return EncodeJournal(recording.journal);
}

void StartReplayOf(const GameJournal& journal, bool paced) {
    recorder.recording.on = false;
    Replay& replay = recorder.replay;
    replay = Replay{};
    replay.journal = journal;
    replay.on = true;
    replay.paced = paced;
    recorder.framesTaken = 0;
    recorder.replayFinished = false;
    // Saved before the journal's options overwrite them; StopReplay puts them back.
    replay.ownEnglishTexts = EnglishTexts;
    replay.ownSlowGraphics = SlowGraphics;
    EnglishTexts = journal.englishTexts;
    SlowGraphics = journal.slowGraphics;
    SeedRandom(journal.seed);
}

bool ReplayRunning() { return recorder.replay.on; }

bool ReplayPaced() { return recorder.replay.paced; }

void StopReplay() {
    Replay& replay = recorder.replay;
    // Without this check, a call with no replay running would overwrite the player's options with
    // stale saved values.
    if (!replay.on) return;
    replay.on = false;
    EnglishTexts = replay.ownEnglishTexts;
    SlowGraphics = replay.ownSlowGraphics;
}

bool PeekDueEvent(JournalEvent* event) {
    const Replay& replay = recorder.replay;
    if (!replay.on || replay.eventIndex >= replay.journal.events.size()) return false;
    // The match is exact, so a due event must be dropped before the next frame is taken: left
    // behind, it would match no later count and hold back those after it.
    if (replay.journal.events[replay.eventIndex].frame != recorder.framesTaken) return false;
    *event = replay.journal.events[replay.eventIndex];
    return true;
}

void DropDueEvent() {
    Replay& replay = recorder.replay;
    if (replay.eventIndex < replay.journal.events.size()) ++replay.eventIndex;
}

const GameOutcome& ReplayOutcome() { return recorder.replayOutcome; }

bool ReplayFinished() { return recorder.replayFinished; }

void ResetRecording() { recorder = RecorderState{}; }
