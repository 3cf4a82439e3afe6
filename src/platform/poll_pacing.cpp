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
}

void EndPollStreak() {
    quietPolls = 0;
    pumped = false;
    clockRepeats = 0;
}

void NoteClockRead() { clockRead = true; }

void NoteInput() { idleWait = 1; }

int IdleWaitMs() {
    const unsigned changes = VisibleChangeCount();
    const bool busy = clockRead || changes != seenChanges;
    seenChanges = changes;
    clockRead = false;
    idleWait = busy ? 1 : std::min(idleWait * 2, kMaxIdleWaitMs);
    return idleWait;
}
