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

std::uint32_t framesTaken = 0;  // frames of the current recording or replay

bool recording = false;
GameJournal recorded;
std::uint32_t recordedRestores = 0;

bool replaying = false;
bool replayPaced = false;
GameJournal replayed;
std::size_t runIndex = 0;
std::uint16_t runUsed = 0;
std::size_t eventIndex = 0;
bool replayFinished = false;
GameOutcome replayOutcome;
std::uint8_t ownEnglishTexts = 0, ownSlowGraphics = 0;  // given back after a replay

std::uint16_t LiveKeys() {
    std::uint16_t keys = 0;
    for (int i = 0; i < GameKeyCount; ++i)
        if (IsKeyDown(GameKeyList[i])) keys |= static_cast<std::uint16_t>(1u << i);
    return keys;
}

bool NextReplayedKeys(FrameKeys* keys) {
    if (runIndex >= replayed.runs.size()) return false;
    const KeyRun& run = replayed.runs[runIndex];
    keys->bits = run.keys;
    if (++runUsed >= run.frames) {
        ++runIndex;
        runUsed = 0;
    }
    return true;
}

void RecordFrame(FrameKeys keys) {
    if (framesTaken >= JournalMaxFrames) {
        recording = false;  // beyond what a journal holds: this game is not kept
        return;
    }
    AppendFrameKeys(&recorded, keys.bits);
}

}  // namespace

bool TakeRecordedFrameKeys(FrameKeys* keys) {
    if (replaying) {
        if (!NextReplayedKeys(keys)) return false;
    } else {
        keys->bits = LiveKeys();
        if (recording) RecordFrame(*keys);
    }
    ++framesTaken;
    return true;
}

void StartRecording() {
    if (replaying) return;
    recorded = GameJournal();
    recorded.gameVersion = QUILLORY_VERSION;
    recorded.seed = RandomState();
    recorded.slowGraphics = SlowGraphics;
    recorded.englishTexts = EnglishTexts;
    recording = true;
    framesTaken = 0;
    recordedRestores = 0;
}

void RecordEvent(JournalEventKind kind, std::uint32_t value) {
    if (!recording) return;
    if (recorded.events.size() >= JournalMaxEvents ||
        (kind == JournalEventKind::Restore && !JournalAllowsRestore(recordedRestores++, framesTaken))) {
        recording = false;  // more than a journal may hold: this game is not kept
        return;
    }
    recorded.events.push_back(JournalEvent{framesTaken, kind, value});
}

std::vector<std::uint8_t> FinishJournal() {
    if (replaying) {
        replayOutcome = CurrentOutcome();
        replayFinished = true;
        StopReplay();
        return {};
    }
    if (!recording) return {};
    recording = false;
    recorded.outcome = CurrentOutcome();
    return EncodeJournal(recorded);
}

void StartReplayOf(const GameJournal& journal, bool paced) {
    recording = false;
    replayed = journal;
    replaying = true;
    replayPaced = paced;
    runIndex = 0;
    runUsed = 0;
    eventIndex = 0;
    framesTaken = 0;
    replayFinished = false;
    ownEnglishTexts = EnglishTexts;
    ownSlowGraphics = SlowGraphics;
    EnglishTexts = journal.englishTexts;
    SlowGraphics = journal.slowGraphics;
    SeedRandom(journal.seed);
}

bool ReplayRunning() { return replaying; }

bool ReplayPaced() { return replayPaced; }

void StopReplay() {
    if (!replaying) return;
    replaying = false;
    EnglishTexts = ownEnglishTexts;
    SlowGraphics = ownSlowGraphics;
}

bool PeekDueEvent(JournalEvent* event) {
    if (!replaying || eventIndex >= replayed.events.size()) return false;
    if (replayed.events[eventIndex].frame != framesTaken) return false;
    *event = replayed.events[eventIndex];
    return true;
}

void DropDueEvent() {
    if (eventIndex < replayed.events.size()) ++eventIndex;
}

const GameOutcome& ReplayOutcome() { return replayOutcome; }

bool ReplayFinished() { return replayFinished; }

void ResetRecording() {
    recording = replaying = replayPaced = replayFinished = false;
    recorded = replayed = GameJournal();
    framesTaken = 0;
    recordedRestores = 0;
    runIndex = eventIndex = 0;
    runUsed = 0;
    replayOutcome = GameOutcome();
}
