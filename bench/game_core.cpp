// The game's heaviest work: a frame full of monsters, a large picture
// fill, and building a level.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "game/capture.h"
#include "game/dirty_list.h"
#include "game/game_frame.h"
#include "game/hud.h"
#include "game/level_setup.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/sprites.h"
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
        SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                     SW_SHOWDEFAULT);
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
    state.counters["monsters"] =
        BouncerCount + SnakeCount + DrifterCount + EaterCount + ChaserCount;
    GameOverPending = 1;
    headless::AdvanceClock(FrameInterval);
    GameFrame();
}
BENCHMARK(GameFrameWith125Monsters)->Unit(benchmark::kMillisecond);

// Every monster's sprite and pixel, kind by kind as the frame draws them.
struct ShownMonster {
    int sprite;
    std::int32_t x, y;
};

std::vector<ShownMonster> ShownMonsters() {
    std::vector<ShownMonster> shown;
    for (std::int32_t i = 0; i < BouncerCount; ++i)
        shown.push_back({BouncerSprite, Bouncers[i].x, Bouncers[i].y});
    for (std::int32_t i = 0; i < SnakeCount; ++i)
        shown.push_back({SnakeSprite, Snakes[i].x, Snakes[i].y});
    for (std::int32_t i = 0; i < DrifterCount; ++i)
        shown.push_back({DrifterSprite, Drifters[i].x / 8, Drifters[i].y / 8});
    for (std::int32_t i = 0; i < EaterCount; ++i)
        shown.push_back({EaterSprite, Eaters[i].x, Eaters[i].y});
    for (std::int32_t i = 0; i < ChaserCount; ++i)
        shown.push_back({ChaserSprite, Chasers[i].x, Chasers[i].y});
    return shown;
}

constexpr std::int32_t kFullSprite = 96;

// The frame at its heaviest: the play frame's drawing and steps with every
// sprite at full size, where the pulse only ever brings a few at a time.
void GameFrameWith125FullSizeSprites(benchmark::State& state) {
    Display display(true);
    SeedRandom(1);
    StartNewGame();
    SeedMonsters(125);
    std::vector<ShownMonster> drawn = ShownMonsters();
    for (auto _ : state) {
        const std::int32_t wipe = kFullSprite / 2 + 5;
        for (const ShownMonster& m : drawn)
            RefreshRect(m.x - wipe, m.y - wipe, m.x + wipe, m.y + wipe);
        RefreshPlayerArea();
        RefreshRect(0, 0, ScreenWidth, 22);
        drawn = ShownMonsters();
        for (const ShownMonster& m : drawn) {
            FillBox(BackBuffer, m.x, m.y, m.x + 1, m.y + 1, 0);
            DrawSprite(MonsterSprites[m.sprite], m.x, m.y, kFullSprite);
        }
        DrawHud();
        DirtyRects->Flush();
        for (int step = 0; step < 3; ++step) {
            StepPlayer(FrameKeys{});  // no key held
            MoveMonsters();
        }
    }
    state.counters["monsters"] = static_cast<double>(drawn.size());
    GameOverPending = 1;
    headless::AdvanceClock(FrameInterval);
    GameFrame();
}
BENCHMARK(GameFrameWith125FullSizeSprites)->Unit(benchmark::kMillisecond);

// The yardstick for the frame above on a noisy machine: a plain copy of as
// many bytes as its sprites cover.
void CopyOfFullSizeSpriteBytes(benchmark::State& state) {
    const std::size_t bytes = 125u * kFullSprite * kFullSprite * 2;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyOfFullSizeSpriteBytes)->Unit(benchmark::kMicrosecond);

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

// The worst capture: every one of the eight fills runs over the whole free
// playfield before it meets the one monster in its far corner, and is taken
// back.
void CaptureWhoseFillsAllMeetAMonsterLast(benchmark::State& state) {
    Display display;
    LevelIndex = 0;
    SetUpLevel();
    for (IDirectDrawSurface* surface : {LivePlayfield, BackupPlayfield})
        FillBox(surface, ScreenWidth - 5, ScreenHeight - 5, ScreenWidth - 4, ScreenHeight - 4,
                MarkMonster);
    for (auto _ : state) FillAfterCapture(1, 1, 3, 3);
    ReleaseLevel();
}
BENCHMARK(CaptureWhoseFillsAllMeetAMonsterLast)->Unit(benchmark::kMillisecond);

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
