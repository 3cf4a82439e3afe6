// Small files that claim huge contents: what loading (or refusing) each costs
// in peak memory and time. Every file here is under 1 MB; none may make the
// loader allocate more than 64 MB (200 MB for JPEG pictures, whose decoder
// may hold a progressive picture whole, and 400 MB for a level picture, which
// may be an 8192 x 8192 progressive photograph) or take more than 0.5 s of
// processor time. A file out of those bounds is reported as an error.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/files/picture_loader.h"
#include "fixtures.h"
#include "game/level_setup.h"
#include "game/playfield.h"
#include "platform/headless/headless.h"

// Every allocation of the program passes through these, so the peak of the
// bytes held is known, whoever allocates (libjpeg, SDL, the loaders).
extern "C" {
// These are glibc's own entry points. The replacements below must call them, since calling malloc
// from within malloc would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

// Both counters are constant-initialised, so allocations made by static constructors before main
// already find them ready.
std::atomic<long long> HeldBytes{0};
std::atomic<long long> PeakBytes{0};

// Adds a block to the count (sign 1) or takes it off (sign -1). It counts the usable size rather
// than the requested one, because free is given no size and both directions must use the same
// figure. A null block changes nothing.
void Held(void* block, long long sign) {
    if (block == nullptr) return;
    long long now = HeldBytes += sign * static_cast<long long>(malloc_usable_size(block));
    // Raises the peak without a lock. When another thread changes PeakBytes first, the failed
    // exchange reloads peak, and the loop ends once the stored peak is at least this thread's
    // figure.
    long long peak = PeakBytes;
    while (now > peak && !PeakBytes.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

extern "C" {
void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    Held(block, 1);
    return block;
}
void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    Held(block, 1);
    return block;
}
void* realloc(void* old, std::size_t size) {
    // The old size has to be read first, because the block may be gone after the call.
    long long had = old != nullptr ? static_cast<long long>(malloc_usable_size(old)) : 0;
    void* block = __libc_realloc(old, size);
    // A null result for a nonzero size means the call failed and the old block still lives, so it
    // stays counted. With size 0 a null result means the block was freed.
    if (block != nullptr || size == 0) HeldBytes -= had;
    Held(block, 1);
    return block;
}
void free(void* block) {
    // The size must be taken while the block is still allocated, so the count comes before the
    // release.
    Held(block, -1);
    __libc_free(block);
}
void* memalign(std::size_t alignment, std::size_t size) {
    void* block = __libc_memalign(alignment, size);
    Held(block, 1);
    return block;
}
// This and posix_memalign go through the memalign above, so their blocks are counted there, once.
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* block = memalign(alignment, size);
    if (block == nullptr) return ENOMEM;
    *out = block;
    return 0;
}
}

namespace {

constexpr double MaxSeconds = 0.5;
constexpr double MaxMegabytes = 64;
constexpr double MaxJpegMegabytes = 200;
constexpr double MaxCoverMegabytes = 400;

// Builds a mono PCM wave in memory. The header is consistent with the data: at 100 Hz and 16 bits
// it gives 200 bytes a second and 2 bytes a frame, so 38,912 data bytes are 19,456 frames, or
// about 195 seconds of sound from a 38 KB file.
Bytes WaveFile(std::uint32_t rate, unsigned bits, std::size_t dataBytes) {
    Bytes format;
    Put16(format, 1);
    Put16(format, 1);
    Put32(format, rate);
    Put32(format, rate * bits / 8);
    Put16(format, bits / 8);
    Put16(format, bits);
    Bytes body = "WAVEfmt ";
    Put32(body, std::uint32_t(format.size()));
    body += format + "data";
    Put32(body, std::uint32_t(dataBytes));
    body += Bytes(dataBytes, char(0x40));
    Bytes file = "RIFF";
    // The RIFF size covers everything after itself: 36 bytes of headers plus the data, so 38,948
    // for 38,912 data bytes. The whole file is 8 bytes longer.
    Put32(file, std::uint32_t(body.size()));
    return file + body;
}

// Each group is two bytes, and the table below reckons 127 pixels to a group. For 4096 x 2048,
// which is 8,388,608 pixels, 66,052 groups leave 4 pixels over, so one more is added: 66,053
// groups, or 132,106 packed bytes.
Bytes PixRuns(int width, int height, std::size_t groups) {
    Bytes runs;
    for (std::size_t i = 0; i < groups; ++i) runs += "\xFF\x05";
    return PixFileWithPacked(width, height, runs, std::uint32_t(runs.size()), TestPalette());
}

struct HostileFile {
    const char* name;  // the benchmark's and the file's
    // A function rather than the bytes, so a file is built only when its benchmark runs.
    std::function<Bytes()> make;
    bool covering = false;  // loaded as a level picture, scaled down to cover 800 x 600
};

// The extension in a name matters: Load picks the wave loader by it, and BM_LoadHostileFile picks
// the memory limit. The benchmarks keep pointers to these entries, so the table must last for the
// whole run.
const HostileFile Files[] = {
    {"Wav38KBAt100Hz.WAV", [] { return WaveFile(100, 16, 38912); }},
    {"WavLongestAt100Hz.WAV", [] { return WaveFile(100, 8, 19000); }},
    {"Wav1MBAt11025Hz.WAV", [] { return WaveFile(11025, 8, 1000000); }},
    {"Wav1MBAt100Hz.WAV", [] { return WaveFile(100, 8, 1000000); }},
    {"WavOneFrameAt109636Hz.WAV", [] { return WaveFile(109636, 16, 2); }},
    {"Pix15BytesClaiming8192Square.PIX",
     [] { return PixFileWithPacked(8192, 8192, "", 0, {}).substr(0, 15); }},
    {"PixRunsFillingTheBudget.PIX", [] { return PixRuns(4096, 2048, 4096 * 2048 / 127 + 1); }},
    {"Pix1MBOfRunsClaiming8192Square.PIX", [] { return PixRuns(8192, 8192, 500000); }},
    {"JpegProgressive236BytesClaiming8192Square.JPG",
     [] { return JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 0, true), 8192, 8192); }},
    {"JpegBaseline8192Square.JPG", [] { return RepeatedRowJpegFile(8192, 8192, 1, true); }},
    {"JpegBaseline6000x4000.JPG", [] { return RepeatedRowJpegFile(6000, 4000, 1, true); }},
    {"JpegProgressive4096SquareNearTheBlockBound.JPG",
     [] { return RepeatedRowJpegFile(4096, 4096, 10, true); }},
    {"JpegProgressive1024SquareNearTheBlockBound.JPG",
     [] { return RepeatedRowJpegFile(1024, 1024, 100); }},
    {"JpegClaiming4096SquareOver20Scans.JPG",
     [] { return JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 20), 4096, 4096); }},
    {"Jpeg190Scans.JPG", [] { return RepeatedRowJpegFile(64, 64, 190); }},
    {"Jpeg2000Scans.JPG",
     [] { return JpegWithLastScanRepeated(RepeatedRowJpegFile(64, 48, 0), 1996); }},
    {"CoverJpegProgressive236BytesClaiming8192Square.JPG",
     [] { return JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 0, true), 8192, 8192); }, true},
    {"CoverJpegClaiming4096SquareOver20Scans.JPG",
     [] { return JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 20), 4096, 4096); }, true},
    {"CoverJpegClaiming8192SquareOver100Scans.JPG",
     [] { return JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 100), 8192, 8192); }, true},
    {"CoverJpegBaseline8192Square.JPG", [] { return RepeatedRowJpegFile(8192, 8192, 1, true); },
     true},
    {"CoverJpegProgressive8192Square.JPG", [] { return RepeatedRowJpegFile(8192, 8192, 0, true); },
     true},
    {"CoverJpegProgressive8192SquareOver100Scans.JPG",
     [] { return RepeatedRowJpegFile(8192, 8192, 100, true); }, true},
    {"CoverJpeg190Scans.JPG", [] { return RepeatedRowJpegFile(64, 64, 190); }, true},
    {"CoverJpeg2000Scans.JPG",
     [] { return JpegWithLastScanRepeated(RepeatedRowJpegFile(64, 48, 0), 1996); }, true},
};

// The headless display and sound device, working in a scratch directory.
class Scratch {
public:
    Scratch() {
        char directory[] = "/tmp/quillory-hostile-XXXXXX";
        if (mkdtemp(directory) == nullptr || chdir(directory) != 0) std::perror("scratch");
        path_ = directory;
        headless::Reset();
        SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                     SW_SHOWDEFAULT);
        InitSoundEffects();
    }
    ~Scratch() {
        // Teardown runs in the reverse order of set-up, and the process leaves the directory
        // before it is deleted.
        ReleaseSoundEffects();
        ShutDownDisplay();
        if (chdir("/") == 0) std::system(("rm -rf '" + path_ + "'").c_str());
    }

private:
    std::string path_;
};

bool IsWave(const std::string& name) { return name.find(".WAV") != std::string::npos; }

// Loads the file as the game does; true if it was taken (for a wave, that its
// buffer was made: one that converts to nothing still gets a silent buffer).
bool Load(const std::string& name, bool covering) {
    if (covering) {
        // The target surface is made inside the measured call, so its memory counts towards the
        // peak. LoadPictureCovering draws into it, whereas LoadPicture below hands back a surface
        // of its own.
        IDirectDrawSurface* level = CreatePlainSurface(LevelPictureWidth, LevelPictureHeight);
        const bool taken = LoadPictureCovering(name.c_str(), level) == PictureLoaded;
        ReleaseSurface(&level);
        return taken;
    }
    if (IsWave(name)) {
        IDirectSoundBuffer* buffer = nullptr;
        LoadWaveBuffer(name.c_str(), &buffer);
        if (buffer != nullptr) buffer->Release();
        // Release leaves this local pointer as it was, so it still tells whether a buffer was
        // made; it is only compared here, not followed.
        return buffer != nullptr;
    }
    IDirectDrawSurface* surface = nullptr;
    std::uint8_t status = LoadPicture(name.c_str(), &surface, nullptr);
    if (surface != nullptr) surface->Release();
    return status == PictureLoaded;
}

// Processor time of the calling thread alone: waiting for the disk or for other processes is left
// out.
double ThreadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_LoadHostileFile(benchmark::State& state, const HostileFile* file) {
    Scratch scratch;
    const Bytes bytes = file->make();
    if (std::FILE* out = std::fopen(file->name, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    double peak = 0, slowest = 0;
    bool taken = false;
    for (auto _ : state) {
        // What is already held, the file's own bytes in memory included, becomes the baseline.
        // Setting the peak back to it makes each pass measure its own load and not an earlier,
        // higher mark.
        const long long before = HeldBytes;
        PeakBytes = before;
        const double start = ThreadSeconds();
        taken = Load(file->name, file->covering);
        // The worst pass counts, not the average, so a single slow or large load is enough to
        // break the bounds.
        slowest = std::max(slowest, ThreadSeconds() - start);
        peak = std::max(peak, double(PeakBytes - before) / (1024 * 1024));
    }
    state.counters["file_KB"] = double(bytes.size()) / 1024;
    state.counters["peak_MB"] = peak;
    // A refused file is no error: this counter only records the outcome of the last pass.
    state.counters["loaded"] = taken ? 1 : 0;
    const bool jpeg = std::string(file->name).find(".JPG") != std::string::npos;
    // The covering case is tested first, because those names contain .JPG as well and would
    // otherwise get the lower JPEG limit.
    const double limit = file->covering ? MaxCoverMegabytes
                         : jpeg         ? MaxJpegMegabytes
                                        : MaxMegabytes;
    // The file's own size is checked too, so an entry that grows to 1,048,576 bytes or more is
    // reported even if it loads cheaply.
    if (bytes.size() >= 1024 * 1024 || peak > limit || slowest > MaxSeconds) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "out of bounds: %.0f KB file, %.1f MB peak (limit %.0f), %.3f s",
                      double(bytes.size()) / 1024, peak, limit, slowest);
        state.SkipWithError(message);
    }
}

// Runs during static initialisation, after Files, which stands earlier in the same source file.
// The benchmarks are thus registered before main starts.
const bool Registered = [] {
    for (const HostileFile& file : Files)
        benchmark::RegisterBenchmark(file.name, BM_LoadHostileFile, &file)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

}  // namespace
