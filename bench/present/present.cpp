// What presenting costs the game on the real SDL backend (software
// renderer, on the X display named by DISPLAY; bench/present.sh gives it
// an Xvfb of each screen size): a picture that changes the whole screen, a
// frame of play (the status strip redrawn and two sprites that moved), and
// as the yardstick a memcpy of the window picture's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/events.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/win_api.h"

namespace {

// The display mode, both off-screen pictures and the whole-screen rectangle share this size, so
// every blit copies pixel for pixel.
constexpr int Width = 640, Height = 480;

IDirectDraw* display = nullptr;
IDirectDrawSurface* primary = nullptr;

LRESULT Procedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

bool OpenWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = "MainWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "MainWindow", "Quillory - Shareware", WS_POPUP | WS_VISIBLE, 0,
                                  0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, nullptr, nullptr);
    if (!window || DirectDrawCreate(nullptr, &display, nullptr) != DDResult::Ok) return false;
    display->SetCooperativeLevel(window, 0x13);
    if (display->SetDisplayMode(Width, Height, 16) != DDResult::Ok) return false;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (display->CreateSurface(&desc, &primary, nullptr) != DDResult::Ok) return false;
    ShowWindow(window, SW_SHOWDEFAULT);
    BackendPresentNow();
    return true;
}

// Two pictures to alternate between, each with a pattern of its own.
IDirectDrawSurface* pictures[2] = {};

// Needs the display that OpenWindow creates. Between the two pictures every pixel differs: the
// largest sum, 27261, fits in 16 bits, so adding 4099 never wraps, and both phases are XORed with
// the same x >> 3. At x 8, y 1 the values are 254 and 4355.
bool MakePictures() {
    for (int phase = 0; phase < 2; ++phase) {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        desc.dwWidth = Width;
        desc.dwHeight = Height;
        if (display->CreateSurface(&desc, &pictures[phase], nullptr) != DDResult::Ok) return false;
        // Lock fills in lpSurface and lPitch in the same desc that created the surface.
        if (pictures[phase]->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DDResult::Ok)
            return false;
        for (int y = 0; y < Height; ++y) {
            // lPitch counts bytes and may exceed Width * 2, so the row is found through a byte
            // pointer before the cast to pixels.
            auto* row = reinterpret_cast<std::uint16_t*>(
                static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch);
            for (int x = 0; x < Width; ++x)
                row[x] = static_cast<std::uint16_t>((x * 31 + y * 7 + phase * 4099) ^ (x >> 3));
        }
        pictures[phase]->Unlock(desc.lpSurface);
    }
    return true;
}

// Each iteration blits the given parts from the other picture with the timer paused, so only
// BackendPresentNow is measured. The same rectangle serves as source and target, so the parts land
// where they lie in the picture.
void Present(benchmark::State& state, const std::vector<RECT>& parts) {
    int phase = 0;
    for (auto _ : state) {
        ++phase;
        state.PauseTiming();
        for (RECT part : parts)
            primary->Blt(&part, pictures[phase % 2], &part, DDBLT_WAIT, nullptr);
        state.ResumeTiming();
        BackendPresentNow();
    }
    const SDL_Rect picture = PictureRect();
    state.SetLabel(std::to_string(picture.w) + "x" + std::to_string(picture.h));
}

void BM_WholeScreenChange(benchmark::State& state) { Present(state, {{0, 0, Width, Height}}); }

// The strip is 14080 pixels and the two 16 by 16 sprites add 512, together under 5 % of the 307200
// on the screen.
void BM_FrameOfPlay(benchmark::State& state) {
    Present(state, {{0, 0, Width, 22}, {300, 200, 316, 216}, {120, 340, 136, 356}});
}

void BM_MemcpyOfWindowPicture(benchmark::State& state) {
    const SDL_Rect picture = PictureRect();
    // Four bytes a pixel: a 640 by 480 window picture gives 1228800. The cast comes first so that
    // the whole product is computed in size_t.
    const std::size_t bytes = static_cast<std::size_t>(picture.w) * picture.h * 4;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(picture.w) + "x" + std::to_string(picture.h));
}

// Process CPU time also counts work done on other threads, which the main thread's own clock would
// miss.
BENCHMARK(BM_WholeScreenChange)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfPlay)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfWindowPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (!OpenWindow() || !MakePictures()) {
        std::fprintf(stderr, "no window to present to\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // The surfaces go before the display that created them.
    for (IDirectDrawSurface* picture : pictures) picture->Release();
    primary->Release();
    display->RestoreDisplayMode();
    display->Release();
    PlatformExit();
    return 0;
}
