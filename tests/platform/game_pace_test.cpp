// Idle loop passes sleep to the grid of the pace the game told, whatever
// that pace is: a screen drawing at it keeps its frames on time, the loop
// wakes about once a frame, and a stall is made up as that pace says.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ddraw.h"
#include "platform/game_pace.h"
#include "platform/headless/headless.h"
#include "platform/win_api.h"

namespace {

struct Pace {
    DWORD interval, catchUp;
};

// A fresh headless display and a screen on it with frames on a grid, as
// the game keeps them: each due one interval after the last was due,
// unless it came catchUp late or more.
class PacedScreen {
public:
    explicit PacedScreen(Pace pace) : pace_(pace) {
        headless::Reset();
        if (DirectDrawCreate(nullptr, &display_, nullptr) != DDResult::Ok) return;
        display_->SetDisplayMode(640, 480, 16);
        DDSURFACEDESC desc = {};
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        display_->CreateSurface(&desc, &visible_, nullptr);
    }
    ~PacedScreen() {
        if (visible_) visible_->Release();
        if (!display_) return;
        display_->RestoreDisplayMode();
        display_->Release();
    }

    // The main loop's passes over the screen until untilMs, each sleep
    // ending lateMs(its number) late; the number of sleeps.
    int Run(DWORD untilMs, std::function<DWORD(int sleep)> lateMs) {
        int sleeps = 0;
        headless::SetLateWakeUps([&] { return lateMs(++sleeps); });
        start_ = last_ = timeGetTime();
        MSG msg;
        while (headless::Now() < untilMs)
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) Step();
        headless::SetLateWakeUps(nullptr);
        return sleeps;
    }
    const std::vector<DWORD>& Frames() const { return frames_; }
    // When frame i was due on the grid from the start.
    DWORD OnGrid(std::size_t i) const {
        return start_ + pace_.interval * static_cast<DWORD>(i + 1);
    }

private:
    void Step() {
        const DWORD now = timeGetTime();
        if (!visible_ || now - last_ < pace_.interval) return;
        const DWORD due = last_ + pace_.interval;
        last_ = now - due < pace_.catchUp ? due : now;
        DDBLTFX fx = {sizeof(DDBLTFX), frames_.size() % 2 ? 0u : 0xFFFFu};
        visible_->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        frames_.push_back(headless::Now());
    }

    Pace pace_;
    IDirectDraw* display_ = nullptr;
    IDirectDrawSurface* visible_ = nullptr;
    DWORD start_ = 0, last_ = 0;
    std::vector<DWORD> frames_;
};

// Told the pace its frames keep, the loop looks each millisecond for one
// interval, to learn where the grid lies, and then sleeps from frame to
// frame; told another pace, or none, it wakes far more often. The frames
// are on time either way.
TEST(GamePace, TheLoopSleepsToThePaceItIsTold) {
    const struct {
        Pace screen, told;
        int fewestSleeps, mostSleeps;  // in 3 s
    } cases[] = {
        {{50, 200}, {50, 200}, 60, 60 + 50},
        {{25, 100}, {25, 100}, 120, 120 + 25},
        {{40, 160}, {40, 160}, 75, 75 + 40},
        {{50, 200}, {25, 100}, 1000, 3000},  // a frame's wake-up comes 25 ms early
        {{50, 200}, {0, 0}, 2900, 3000},     // untold: each millisecond
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames every " << c.screen.interval << " ms, told "
                                        << c.told.interval << " ms");
        PacedScreen screen(c.screen);
        SetGamePace(c.told.interval, c.told.catchUp);
        const int sleeps = screen.Run(3000, [](int) { return 0u; });
        const std::vector<DWORD>& frames = screen.Frames();
        ASSERT_GE(frames.size(), 3000 / c.screen.interval - 1);
        for (std::size_t i = 0; i < frames.size(); ++i)
            ASSERT_EQ(frames[i], screen.OnGrid(i)) << "frame " << i;
        EXPECT_GE(sleeps, c.fewestSleeps);
        EXPECT_LE(sleeps, c.mostSleeps);
    }
}

// A stall shorter than the catch-up the pace names keeps the grid: the
// frames it held up follow at once when it ends, and the rest are on time.
TEST(GamePace, AStallWithinTheCatchUpItIsToldIsMadeUpAtOnce) {
    for (const DWORD stallMs : {110u, 150u, 190u}) {
        SCOPED_TRACE(testing::Message() << "a sleep " << stallMs << " ms late");
        PacedScreen screen({50, 200});
        SetGamePace(50, 200);
        screen.Run(3000, [&](int sleep) { return sleep == 80 ? stallMs : 0u; });
        const std::vector<DWORD>& frames = screen.Frames();
        ASSERT_GE(frames.size(), 59u);
        int late = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            ASSERT_GE(frames[i], screen.OnGrid(i)) << "frame " << i;
            ASSERT_LE(frames[i] - screen.OnGrid(i), stallMs) << "frame " << i;
            late += frames[i] != screen.OnGrid(i);
        }
        EXPECT_GE(late, 1);
        EXPECT_LE(late, static_cast<int>((stallMs + 49) / 50));
    }
}

}  // namespace
