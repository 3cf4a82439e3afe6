// The game's heaviest work: a frame full of monsters, a large picture
// fill, and building a level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "game/capture.h"
#include "game/game_frame.h"
#include "game/level_setup.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/headless/headless.h"

namespace {

// A headless display in a directory of its own (no data files: the level
// uses its own picture and sprites, as without a data set), or in the
// built data set, read only.
struct Display {
    explicit Display(bool withData = false) {
        char path[] = "/tmp/quillory-bench-XXXXXX";
        if (mkdtemp(path)) directory = path;
        if (chdir(withData ? QUILLORY_DATA_DIR : path) != 0) std::perror("chdir");
        setenv("XDG_CONFIG_HOME", (directory + "/config").c_str(), 1);
        headless::Reset();
        SetUpDisplay(nullptr, "Quillory - Shareware", 16, 640, 480, 640, 480, SW_SHOWDEFAULT);
    }
    ~Display() {
        ShutDownDisplay();
        if (!directory.empty() && chdir("/") == 0) rmdir(directory.c_str());
    }
    std::string directory;
};

void GameFrameWith125Monsters(benchmark::State& state) {
    Display display;
    SeedRandom(1);
    StartNewGame();
    SeedMonsters(125);
    for (auto _ : state) {
        headless::AdvanceClock(FrameInterval);
        GameFrame();
    }
    state.counters["monsters"] = BouncerCount + SnakeCount + DrifterCount + EaterCount + ChaserCount;
    GameOverPending = 1;
    headless::AdvanceClock(FrameInterval);
    GameFrame();
}
BENCHMARK(GameFrameWith125Monsters)->Unit(benchmark::kMillisecond);

void FillWholePlayfieldWithPicture(benchmark::State& state) {
    Display display;
    LevelIndex = 0;
    SetUpLevel();
    for (auto _ : state) {
        state.PauseTiming();
        FillBox(LivePlayfield, 2, 2, ScreenWidth - 3, ScreenHeight - 3, MarkFree);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FillWithPicture(LivePlayfield, 320, 240));
    }
    ReleaseLevel();
}
BENCHMARK(FillWholePlayfieldWithPicture)->Unit(benchmark::kMillisecond);

// A line down the whole playfield becomes wall: the floods follow it from
// the player, and the rest of the playfield is looked through for pieces
// cut off from it.
void ClaimFullHeightLine(benchmark::State& state) {
    Display display;
    LevelIndex = 0;
    SetUpLevel();
    for (auto _ : state) {
        state.PauseTiming();
        for (IDirectDrawSurface* surface : {LivePlayfield, BackupPlayfield})
            FillBox(surface, 100, 2, 101, ScreenHeight - 3, MarkTrail);
        state.ResumeTiming();
        ClaimTrail(100, 1);
    }
    ReleaseLevel();
}
BENCHMARK(ClaimFullHeightLine)->Unit(benchmark::kMillisecond);

// With the data set the level picture is a decoded 800 x 600 JPEG.
void SetUpAndReleaseLevel(benchmark::State& state, bool withData) {
    Display display(withData);
    LevelIndex = 0;
    for (auto _ : state) {
        SetUpLevel();
        ReleaseLevel();
    }
}
BENCHMARK_CAPTURE(SetUpAndReleaseLevel, OwnPicture, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SetUpAndReleaseLevel, Feld1Jpg, true)->Unit(benchmark::kMillisecond);

}  // namespace
