// What comparing with the shown picture costs a present: a whole screen
// that did not change, one that changed everywhere, and a frame of play
// (the status strip, redrawn unchanged, and two sprites that moved).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_shown_picture.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

void Compare(benchmark::State& state, bool changeAll, std::vector<RECT> parts) {
    std::vector<std::uint16_t> pixels(kWidth * kHeight, 0x1234);
    ShownPicture shown;
    shown.ShowAll(pixels.data(), kWidth, kHeight);
    std::uint16_t colour = 0;
    for (auto _ : state) {
        ++colour;
        if (changeAll) {
            for (std::uint16_t& p : pixels) p = colour;
        } else {
            for (std::size_t i = 1; i < parts.size(); ++i)
                pixels[parts[i].top * kWidth + parts[i].left + 3] = colour;
        }
        for (const RECT& part : parts)
            benchmark::DoNotOptimize(shown.TakeChanged(pixels.data(), kWidth, kHeight, part));
    }
}

void BM_StillScreen(benchmark::State& state) { Compare(state, false, {{0, 0, kWidth, kHeight}}); }
void BM_ScreenChangedEverywhere(benchmark::State& state) {
    Compare(state, true, {{0, 0, kWidth, kHeight}});
}
void BM_FrameOfPlay(benchmark::State& state) {
    Compare(state, false,
            {{0, 0, kWidth, 22}, {585, 212, 640, 303}, {0, 0, kWidth, 22}, {582, 209, 640, 305}});
}

BENCHMARK(BM_StillScreen);
BENCHMARK(BM_ScreenChangedEverywhere);
BENCHMARK(BM_FrameOfPlay);

}  // namespace
