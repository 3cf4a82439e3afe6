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

}  // namespace

void PacePoll() {
    // Input is pumped at most once a millisecond: fresh enough for any
    // poll, and far cheaper for handlers that read many keys.
    const DWORD now = BackendTicks();
    bool fresh = false;
    if (!pumped || now != lastPump) {
        fresh = BackendPumpEvents();
        BackendPresent();
        lastPump = now;
        pumped = true;
    }
    if (fresh) NoteInput();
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

void EndPollStreak() {
    quietPolls = 0;
    pumped = false;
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
