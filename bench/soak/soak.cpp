// The long soak: a bot plays the real program on the headless backend, from
// WinMain through the title screens into a game, and wins level after level
// through the game's own level-won path, the viewer and Return twice. After
// each level it prints the process's memory; at the end, how far the heap
// and the resident size grew over level 1.
//   quillory_soak [LEVELS [GROWTH_LIMIT_PERCENT]]
// Exits 1 when not every level was won, one was won before its 30 s, or the
// heap grew past the limit.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/entry.h"
#include "engine/display/display.h"
#include "game/game_frame.h"
#include "game/hud.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "shared/app_state.h"
#include "soak_bot.h"
#include "soak_claim.h"
#include "soak_memory.h"
#include "support/temp_workspace.h"

namespace {

// A level is played this long (30 s of game time) before the bot may win it.
constexpr std::int32_t kPlayFrames = 1200;
// Then the bot captures freely; a level still not won this late is claimed
// by the soak itself, which the line's "soak" column counts.
constexpr std::int32_t kShortcutFrame = 1800;
constexpr std::int32_t kShortcutPercent = 80;
// Captures before kPlayFrames stop well short of the level-won mark: a
// line that closes off a pocket claims more than its own rectangle.
constexpr std::int32_t kEarlyCapturePercent = 40;
constexpr std::int32_t kLives = 3;

struct LevelLine {
    std::int32_t level, frames, score, lives, percent, soakClaimed;
    MemoryFigures memory;
};

struct SoakRun {
    std::int32_t levels = 100;
    double growthLimit = 5.0;
    std::int32_t playingLevel = -1;
    std::int32_t recordedLevel = -1;
    std::int32_t soakClaimed = 0;
    bool ending = false;
    std::vector<LevelLine> lines;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

SoakRun run;

void PrintLine(const LevelLine& l) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
    std::printf(
        "level %4d  frames %5d  score %8d  lives %3d  claimed %3d %%  soak %6d px  "
        "rss %8ld kB  peak %8ld kB  heap %8zu B  at %7.1f s\n",
        l.level, l.frames, l.score, l.lives, l.percent, l.soakClaimed, l.memory.residentKb,
        l.memory.peakResidentKb, l.memory.heapBytes, seconds);
    std::fflush(stdout);
}

// Captures allowed now: none that could win the level before its time.
std::int32_t CaptureBudget() {
    if (FrameCounter >= kPlayFrames) return -1;
    const std::int64_t mark =
        static_cast<std::int64_t>(ScreenWidth) * ScreenHeight * kEarlyCapturePercent / 100;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, mark - ClaimedPixels));
}

// The level is won and the viewer shows its picture: note the level, then
// Return stops the drift and Return again starts the next level.
void LeaveViewer() {
    if (run.recordedLevel == LevelIndex) return;
    run.recordedLevel = LevelIndex;
    ReleaseSteeringKey();
    const LevelLine line{LevelIndex + 1,   FrameCounter,    PlayerState.score, PlayerState.lives,
                         FillPercentage(), run.soakClaimed, ReadMemory()};
    run.lines.push_back(line);
    PrintLine(line);
    const DWORD now = headless::Now();
    headless::TapKey(VK_RETURN, now + 100);
    headless::TapKey(VK_RETURN, now + 400);
}

// Escape ends the game, then leads from the game-over picture to the title,
// the menu and out of the program.
void EndRun() {
    run.ending = true;
    ReleaseSteeringKey();
    const DWORD now = headless::Now();
    for (DWORD at : {100u, 600u, 1100u, 1600u}) headless::TapKey(VK_ESCAPE, now + at);
}

void PlayStep() {
    if (ScreenHandler != GameFrame) return;
    if (ViewerActive) {
        LeaveViewer();
        return;
    }
    if (LevelIndex != run.playingLevel) {
        if (FrameCounter >= kPlayFrames) return;  // the next level is still being set up
        run.playingLevel = LevelIndex;
        run.soakClaimed = 0;
        ResetSteering();
    }
    if (static_cast<std::int32_t>(run.lines.size()) >= run.levels) {
        EndRun();
        return;
    }
    // The soak keeps the game alive: lost lives are put back, so deaths
    // never end the run.
    if (PlayerState.lives < kLives) PlayerState.lives = kLives;
    if (FrameCounter >= kShortcutFrame && !PlayerState.drawing)
        run.soakClaimed += ClaimFreeArea(kShortcutPercent);
    SteerPlayer(CaptureBudget());
}

void Tick() {
    // The test backend keeps the mixed sound for tests to hear; nothing
    // here listens, and kept it would count in the heap.
    headless::ClearCapturedAudio();
    PlayStep();
    if (!run.ending) headless::At(headless::Now() + FrameInterval, Tick);
}

double Growth(std::size_t now, std::size_t first) {
    return first == 0 ? 0.0
                      : (static_cast<double>(now) - static_cast<double>(first)) * 100.0 / first;
}

// Growth over level 1, in per cent: at the last level and the most at any.
struct Growths {
    double heapLast = 0, heapMax = 0, residentLast = 0, residentMax = 0;
};

Growths GrowthOverFirstLevel() {
    const MemoryFigures& first = run.lines.front().memory;
    Growths g;
    for (const LevelLine& l : run.lines) {
        g.heapLast = Growth(l.memory.heapBytes, first.heapBytes);
        g.residentLast = Growth(l.memory.residentKb, first.residentKb);
        g.heapMax = std::max(g.heapMax, g.heapLast);
        g.residentMax = std::max(g.residentMax, g.residentLast);
    }
    return g;
}

int Summarise() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
    if (run.lines.empty()) {
        std::printf("soak: no level won in %.0f s\n", seconds);
        return 1;
    }
    const Growths g = GrowthOverFirstLevel();
    const long early =
        static_cast<long>(std::count_if(run.lines.begin(), run.lines.end(),
                                        [](const LevelLine& l) { return l.frames < kPlayFrames; }));
    const bool ok = static_cast<std::int32_t>(run.lines.size()) >= run.levels &&
                    g.heapLast <= run.growthLimit && early == 0;
    std::printf(
        "summary: levels %zu of %d in %.0f s; heap (%s) growth over level 1: last %+.2f %%, "
        "max %+.2f %%; rss growth: last %+.2f %%, max %+.2f %%; limit %.1f %%; "
        "levels won in under %d frames: %ld: %s\n",
        run.lines.size(), run.levels, seconds, HeapSource(), g.heapLast, g.heapMax, g.residentLast,
        g.residentMax, run.growthLimit, kPlayFrames, early, ok ? "pass" : "FAIL");
    std::fflush(stdout);
    return ok ? 0 : 1;
}

// The program's files go to the workspace, not the player's.
void UseWorkspace(const TempWorkspace& workspace) {
    workspace.LinkDataSet();
    setenv("XDG_STATE_HOME", (workspace.Path() + "/state").c_str(), 1);
    setenv("XDG_DATA_HOME", (workspace.Path() + "/share").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) run.levels = std::max(1, std::atoi(argv[1]));
    if (argc > 2) run.growthLimit = std::atof(argv[2]);
    run.lines.reserve(
        static_cast<std::size_t>(run.levels));  // so the soak's own notes never grow the heap
    TempWorkspace workspace;
    UseWorkspace(workspace);
    headless::Config config;
    // A stalled run still ends: ten minutes of game time a level at most.
    config.timeLimitMs =
        static_cast<DWORD>(std::min<std::int64_t>(0xFFFFFFF0, (run.levels + 1) * 600000LL));
    headless::Reset(config);
    for (DWORD at : {500u, 1000u, 1500u}) headless::TapKey(VK_RETURN, at);  // title, menu, start
    headless::At(2000, Tick);
    const int exitCode = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    if (exitCode != 0) std::printf("soak: the program ended with %d\n", exitCode);
    return Summarise() != 0 || exitCode != 0 ? 1 : 0;
}
