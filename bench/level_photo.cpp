// Turning a player's own camera photo into a level picture. The photo is
// FELD1.JPG in the directory named by QUILLORY_PHOTO_DIR, for example one
// made with: convert -size 4224x3168 plasma:fractal -quality 92 FELD1.JPG
// or a large progressive one, as wallpapers come:
// convert PHOTO -resize 4096x4096! -quality 100 -interlace Plane FELD1.JPG
// Peak memory: /usr/bin/time -v bench_level_photo --benchmark_min_time=0.001
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "game/level_setup.h"
#include "platform/headless/headless.h"

namespace {

void BM_LoadPhotoAsLevelPicture(benchmark::State& state) {
    const char* directory = std::getenv("QUILLORY_PHOTO_DIR");
    if (directory == nullptr || chdir(directory) != 0) {
        state.SkipWithError("QUILLORY_PHOTO_DIR names no directory");
        return;
    }
    headless::Reset();
    SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                 SW_SHOWDEFAULT);
    for (auto _ : state) {
        IDirectDrawSurface* picture = LoadLevelPictureFile("FELD1.JPG");
        ReleaseSurface(&picture);
    }
    ShutDownDisplay();
}

}  // namespace

BENCHMARK(BM_LoadPhotoAsLevelPicture)->Unit(benchmark::kMillisecond);
