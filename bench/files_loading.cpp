// Loading the game's pictures from its archives, and writing a screendump.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "engine/files/file_locator.h"
#include "engine/files/picture_loader.h"
#include "engine/files/screendump.h"
#include "platform/headless/headless.h"

namespace {

// The headless display, working in the built data directory.
class DataDisplay {
public:
    // The working directory changes before the display comes up, so the bare picture names used
    // below are looked up from the data set. A failed chdir is only reported on stderr and set-up
    // goes on.
    DataDisplay() {
        if (chdir(QUILLORY_DATA_DIR) != 0) std::perror("chdir");
        headless::Reset();
        SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                     SW_SHOWDEFAULT);
    }
    ~DataDisplay() { ShutDownDisplay(); }
};

void LoadEach(benchmark::State& state, const char* name) {
    DataDisplay display;
    for (auto _ : state) {
        IDirectDrawSurface* surface = nullptr;
        // A status of PictureLoaded without a surface counts as a failure too. SkipWithError does
        // not end the loop by itself, hence the break.
        if (LoadPicture(name, &surface, nullptr) != PictureLoaded || surface == nullptr) {
            state.SkipWithError("picture not in the data set");
            break;
        }
        // Releasing in every pass keeps loaded surfaces from piling up; its cost is part of the
        // measured time.
        surface->Release();
    }
}

void BM_LoadPixFromArchive(benchmark::State& state) { LoadEach(state, "TITEL.PIX"); }
void BM_LoadJpegFromArchive(benchmark::State& state) { LoadEach(state, "FELD5.JPG"); }

void BM_LocateInLastArchive(benchmark::State& state) {
    DataDisplay display;
    for (auto _ : state) {
        // Only finding and opening the file is measured, together with the fclose below; nothing
        // is decoded.
        std::FILE* file = LocateFile("FELD5.JPG");
        if (file == nullptr) {
            state.SkipWithError("FELD5.JPG not in the data set");
            break;
        }
        std::fclose(file);
    }
}

void BM_WriteScreendump(benchmark::State& state) {
    DataDisplay display;
    char directory[] = "/tmp/quillory-bench-XXXXXX";
    // mkdtemp writes the final name into the array, so it cannot be a constant. The chdir leaves
    // the data directory that DataDisplay entered, so the dumps land in the scratch directory.
    if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
        state.SkipWithError("no scratch directory");
        return;
    }
    for (auto _ : state) {
        WriteScreendump("ZBDMP000.BMP", PrimarySurface, nullptr);
        state.PauseTiming();
        std::remove("ZBDMP000.BMP");  // a dump never replaces a file
        state.ResumeTiming();
    }
    // rmdir takes only an empty directory, which is why every pass must delete its dump.
    if (chdir("/") == 0) rmdir(directory);
}

}  // namespace

BENCHMARK(BM_LoadPixFromArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJpegFromArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateInLastArchive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteScreendump)->Unit(benchmark::kMillisecond);
