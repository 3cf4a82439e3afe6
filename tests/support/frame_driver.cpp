/*
 * Steps the virtual clock and calls the current screen handler, so tests can run frames without
 * the main loop.
 */
#include "support/frame_driver.h"

#include "game/game_frame.h"
#include "platform/headless/headless.h"
#include "platform/poll_pacing.h"
#include "shared/app_state.h"

void RunFrame() {
    // The clock moves first, so the handler finds a full FrameInterval gone by.
    headless::AdvanceClock(FrameInterval);
    EndPollStreak();
    if (ScreenHandler) ScreenHandler();
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
}

void TapNow(int virtualKey, std::uint32_t holdMs) {
    headless::TapKey(virtualKey, headless::Now(), holdMs);
}
