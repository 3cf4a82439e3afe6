#include "platform/poll_pacing.h"

#include "platform/backend.h"

namespace {

// A run this long, or this many milliseconds of polling without a loop
// pass, is a busy-wait rather than a frame that reads a few keys.
constexpr int kQuietPollsBeforeSleep = 64;
constexpr DWORD kBusyMsBeforeSleep = 2;

int quietPolls = 0;
DWORD streakStart = 0;

}  // namespace

void PacePoll() {
    const bool fresh = BackendPumpEvents();
    BackendPresent();
    const DWORD now = BackendTicks();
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

void EndPollStreak() { quietPolls = 0; }
