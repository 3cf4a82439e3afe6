#include "platform/poll_pacing.h"

#include <algorithm>
#include <map>

#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/game_pace.h"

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

// The game's frames keep to the grid of the pace it told (game_pace.h).
// The loop follows that grid from what it sees: the next frame is due no
// earlier than dueFrom and, when known, no later than dueBy.
DWORD frameIntervalMs = 0;  // 0 until the pace is told
std::int32_t frameCatchUpMs = 0;
bool dueFromKnown = false;
DWORD dueFrom = 0;
bool dueByKnown = false;
DWORD dueBy = 0;

// The periods asked for (timeBeginPeriod), counted by their length in ms.
std::map<UINT, int> finePeriods;

// A period shortens a wait only when it is finer than the longest wait it
// could cut: a frame's interval, or before the pace is told any idle wait.
UINT CoarsestPeriod() { return frameIntervalMs > 0 ? frameIntervalMs : kMaxIdleWaitMs; }

DWORD FinestPeriod() {
    const auto finest = finePeriods.begin();
    if (finest == finePeriods.end() || finest->first >= frameIntervalMs) return frameIntervalMs;
    return finest->first;
}

// The pass of the main loop that calls the screen's handler: the first clock
// reading in it is what the handler compared, and whether it drew tells
// whether its time had come.
bool inHandlerPass = false;
bool passReadClock = false;
DWORD passReading = 0;
unsigned passChanges = 0;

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

// Milliseconds from b to a, across the clock's wrap.
std::int32_t Apart(DWORD a, DWORD b) { return static_cast<std::int32_t>(a - b); }

// A pass read the clock at readAt and drew: a frame ran, due at the latest
// then. Its due time becomes the grid's point if it came less than the
// catch-up time late, its own time otherwise; the bounds follow both.
void NoteFrame(DWORD readAt) {
    const DWORD latest = dueByKnown && Apart(dueBy, readAt) < 0 ? dueBy : readAt;
    // A frame before the earliest time expected: the grid was started anew.
    const bool earliestHolds = dueFromKnown && Apart(dueFrom, latest) <= 0;
    DWORD first = readAt - (frameCatchUpMs - 1), last = readAt;
    if (Apart(readAt, latest) >= frameCatchUpMs)
        first = readAt;
    else if (earliestHolds && Apart(readAt, dueFrom) < frameCatchUpMs)
        first = dueFrom, last = latest;
    dueFrom = first + frameIntervalMs;
    dueBy = last + frameIntervalMs;
    dueFromKnown = dueByKnown = true;
}

// A pass read the clock at readAt and drew nothing: no frame was due yet.
void NoteNoFrame(DWORD readAt) {
    if (dueFromKnown && Apart(dueFrom, readAt) > 0) return;
    dueFrom = readAt + 1;
    dueFromKnown = true;
    if (dueByKnown && Apart(dueBy, dueFrom) < 0) dueByKnown = false;
}

// A screen that draws at a steady pace (the game's frames) reads the clock
// on every pass to see whether its time has come. The loop sleeps until the
// earliest time the next frame may be due, so a late wake-up makes only
// that one frame late, never the ones after it; where the grid is not known
// to the millisecond, it looks again each millisecond from then on. Waits
// end at the start of the millisecond they wait for.
int PacedWait(DWORD now) {
    if (frameIntervalMs == 0) return 1;
    if (dueByKnown && Apart(dueBy, now) <= 0) return 0;  // held up: due now
    if (!dueFromKnown) return 1;
    return std::clamp<std::int32_t>(Apart(dueFrom, now), 1,
                                    static_cast<std::int32_t>(FinestPeriod()));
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
    if (inHandlerPass && passReadClock && frameIntervalMs > 0) {
        if (VisibleChangeCount() != passChanges)
            NoteFrame(passReading);
        else
            NoteNoFrame(passReading);
    }
    inHandlerPass = false;
}

void BeginHandlerPass() {
    inHandlerPass = true;
    passReadClock = false;
    passChanges = VisibleChangeCount();
}

void NoteClockRead(DWORD now) {
    clockRead = true;
    if (!inHandlerPass || passReadClock) return;
    passReadClock = true;
    passReading = now;
}

void NoteInput() { idleWait = 1; }

bool AskFinePeriod(UINT periodMs, int change) {
    if (change > 0 && (periodMs == 0 || periodMs > CoarsestPeriod())) return false;
    const auto asked = finePeriods.find(periodMs);
    const int count = asked != finePeriods.end() ? asked->second : 0;
    if (count + change < 0) return false;
    if (count + change == 0)
        finePeriods.erase(periodMs);
    else
        finePeriods[periodMs] = count + change;
    // Frames at the grid's pace again: the grid is learnt afresh from them.
    if (change < 0) dueFromKnown = dueByKnown = false;
    return true;
}

void SetGamePace(DWORD intervalMs, DWORD catchUpMs) {
    const auto catchUp = static_cast<std::int32_t>(std::min<DWORD>(catchUpMs, INT32_MAX));
    if (intervalMs == frameIntervalMs && catchUp == frameCatchUpMs) return;
    frameIntervalMs = intervalMs;
    frameCatchUpMs = catchUp;
    dueFromKnown = dueByKnown = false;  // a grid of another pace
}

void ResetPollPacing() {
    EndPollStreak();
    quietPolls = 0;
    streakStart = lastPump = lastClock = 0;
    idleWait = 1;
    clockRead = false;
    seenChanges = VisibleChangeCount();
    frameIntervalMs = 0;
    frameCatchUpMs = 0;
    dueFromKnown = dueByKnown = false;
    dueFrom = dueBy = 0;
    finePeriods.clear();
    inHandlerPass = passReadClock = false;
    passReading = 0;
    passChanges = 0;
}

int IdleWaitMs() {
    const DWORD now = BackendTicks();
    const unsigned changes = VisibleChangeCount();
    const bool drew = changes != seenChanges;
    seenChanges = changes;
    const bool timing = clockRead;
    clockRead = false;
    if (!timing && !drew) {
        idleWait = std::min(idleWait * 2, kMaxIdleWaitMs);
        return idleWait;
    }
    idleWait = 1;
    return timing ? PacedWait(now) : 1;
}
