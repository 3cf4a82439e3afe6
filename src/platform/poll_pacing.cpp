#include "platform/poll_pacing.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/ddraw.h"

namespace {

// A run this long, or this many milliseconds of polling without a loop
// pass, is a busy-wait rather than a frame that reads a few keys.
constexpr int kQuietPollsBeforeSleep = 64;
constexpr DWORD kBusyMsBeforeSleep = 2;

int quietPolls = 0;
DWORD streakStart = 0;
DWORD lastPump = 0;
bool pumped = false;

// Input ends any wait at once, so a long one delays nothing the program sees.
constexpr int kMaxIdleWaitMs = 64;
int idleWait = 1;
bool clockRead = false;
unsigned seenChanges = 0;
DWORD lastClock = 0;
int clockRepeats = 0;

constexpr DWORD kMaxPacedIntervalMs = 100;
DWORD lastDrawAt = 0;
DWORD drawInterval = 0;
DWORD previousDrawInterval = 0;
bool drewBefore = false;
DWORD passStart = 0;  // when the handler of the current loop pass began

// Input is pumped at most once a millisecond: fresh enough for any poll,
// and far cheaper for handlers that read many keys.
bool PumpIfDue(DWORD now) {
    if (pumped && now == lastPump) return false;
    const bool fresh = BackendPumpEvents();
    BackendPresent();
    lastPump = now;
    pumped = true;
    if (fresh) NoteInput();
    return fresh;
}

}  // namespace

void PacePoll() {
    const DWORD now = BackendTicks();
    const bool fresh = PumpIfDue(now);
    if (fresh || quietPolls == 0) {
        quietPolls = fresh ? 0 : 1;
        streakStart = now;
        return;
    }
    ++quietPolls;
    if (quietPolls >= kQuietPollsBeforeSleep || now - streakStart >= kBusyMsBeforeSleep) {
        BackendWaitForEvent(1);
        quietPolls = kQuietPollsBeforeSleep;  // from now on every quiet poll sleeps
    }
}

DWORD PaceClockPoll() {
    DWORD now = BackendTicks();
    const bool fresh = PumpIfDue(now);
    // The third reading in a row of the same millisecond waits for the next:
    // a wait of n ms still takes n ms, and sleeps most of it.
    if (!fresh && now == lastClock && ++clockRepeats >= 2) {
        BackendWaitForEvent(1);
        now = BackendTicks();
    }
    if (now != lastClock) {
        lastClock = now;
        clockRepeats = 0;
    }
    return now;
}

void NotePumped() {
    lastPump = BackendTicks();
    pumped = true;
    passStart = lastPump;
}

void EndPollStreak() {
    quietPolls = 0;
    pumped = false;
    clockRepeats = 0;
}

void NoteClockRead() { clockRead = true; }

void NoteInput() { idleWait = 1; }

namespace {

// A screen that draws at a steady pace (the game's frames) reads the clock
// on every pass to see whether its time has come. After it has drawn, the
// loop may sleep until the next drawing is due: waits end at the start of
// the millisecond they wait for, so the frame that follows is not late.
int PacedWait(DWORD now) {
    const DWORD interval = std::min(drawInterval, previousDrawInterval);
    if (interval == 0 || interval > kMaxPacedIntervalMs) return 1;
    const DWORD due = lastDrawAt + interval;
    const std::int32_t left = static_cast<std::int32_t>(due - now);
    return left > 1 ? left : 1;
}

void NoteDrawing(DWORD now) {
    if (drewBefore) {
        previousDrawInterval = drawInterval;
        drawInterval = now - lastDrawAt;
    }
    lastDrawAt = now;
    drewBefore = true;
}

}  // namespace

int IdleWaitMs() {
    const DWORD now = BackendTicks();
    const unsigned changes = VisibleChangeCount();
    const bool drew = changes != seenChanges;
    seenChanges = changes;
    // Measured from the start of the pass that drew, so the time the
    // drawing itself took does not push the next wake-up later.
    if (drew) NoteDrawing(passStart);
    const bool timing = clockRead;
    clockRead = false;
    if (!timing && !drew) {
        idleWait = std::min(idleWait * 2, kMaxIdleWaitMs);
        return idleWait;
    }
    idleWait = 1;
    return timing ? PacedWait(now) : 1;
}

void ResetPollPacing() {
    quietPolls = 0;
    streakStart = 0;
    lastPump = 0;
    pumped = false;
    idleWait = 1;
    clockRead = false;
    seenChanges = 0;
    lastClock = 0;
    clockRepeats = 0;
    lastDrawAt = 0;
    drawInterval = 0;
    previousDrawInterval = 0;
    drewBefore = false;
    passStart = 0;
}
