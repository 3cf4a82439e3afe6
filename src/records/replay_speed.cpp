#include "records/replay_speed.h"

#include <algorithm>

#include "audio/music.h"
#include "engine/display/surfaces.h"
#include "platform/win_api.h"
#include "records/game_recording.h"
#include "records/replay_mark.h"
#include "shared/app_state.h"

namespace {

// A gap longer than this between two readings (a message box was open) is
// no time the watched game spent fast-forwarding.
constexpr std::uint32_t MaxStepMs = 100;

struct ReplaySpeed {
    bool fast = false;
    std::uint32_t ahead = 0;        // how far the clock has run ahead of the real one
    std::uint32_t lastReading = 0;  // the real time at the last reading
};

ReplaySpeed speed;

// Brings the clock up to now at the speed that held since the last reading.
std::uint32_t Advance() {
    const std::uint32_t now = timeGetTime();
    if (speed.fast)
        speed.ahead += std::min(now - speed.lastReading, MaxStepMs) * (ReplayFastSpeed - 1);
    speed.lastReading = now;
    return now;
}

bool Watching() { return ReplayRunning() && ReplayPaced(); }

}  // namespace

void FollowReplaySpeed() {
    const bool wanted = Watching() && AppActive && IsKeyDown(VK_TAB);
    if (wanted == speed.fast) return;
    Advance();
    speed.fast = wanted;
    // Frames every 6.25 ms: the loop must not sleep to the 25 ms grid.
    if (speed.fast)
        timeBeginPeriod(1);
    else
        timeEndPeriod(1);
    SetMusicSpeed(speed.fast ? ReplayFastSpeed : 1);
    ReplayMarkStale();
}

bool ReplayFastForward() { return speed.fast; }

std::uint32_t ReplayClock() {
    // Outside a watched game it is the real clock, to the millisecond.
    if (!Watching()) {
        speed.ahead = 0;
        return timeGetTime();
    }
    return Advance() + speed.ahead;
}

void ResetReplaySpeed() { speed = ReplaySpeed{}; }
