// The heaviest frames of play, captures above all: every golden journal is
// replayed headless, then the soak's bot plays a few levels capturing as
// much as it can, and each game frame (steps, fills, drawing into the
// visible surface) is timed on the thread's CPU clock.
//   quillory_capture_frames [BOT_LEVELS [ROUNDS]]
// Prints the median, 99th percentile and maximum of the frames of play
// (captures included), of the captures alone and of the frames that win or
// rebuild a level, and the heaviest frames of play.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "game/game_frame.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/headless/headless.h"
#include "records/game_journal.h"
#include "records/game_recording.h"
#include "records/game_replay.h"
#include "screens/game_over_screen.h"
#include "shared/app_state.h"
#include "soak_bot.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
    double ms;
    std::string source;
    int index;
    std::int32_t claimed;  // pixels the frame claimed
    const char* kind;      // what else the frame did
};

std::vector<Frame> frames;

double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

template <class Step>
void TimeFrame(const std::string& source, int index, Step step) {
    const std::int32_t before = ClaimedPixels, frameBefore = FrameCounter;
    const double start = ThreadMs();
    step();
    const double ms = ThreadMs() - start;
    // Winning shows the level's picture, a journal's restore rebuilds the
    // level, and the last frame shows the pause or game-over picture.
    const char* kind = ViewerActive                           ? "won"
                       : FrameCounter == 1 && frameBefore > 0 ? "rebuilt"
                       : ScreenHandler != GameFrame           ? "left"
                       : ClaimedPixels != before              ? "capture"
                                                              : "play";
    frames.push_back(Frame{ms, source, index, ClaimedPixels - before, kind});
}

// The game's data set, its player files in a directory of their own.
void SetUp(const std::string& home) {
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
    if (chdir(QUILLORY_DATA_DIR) != 0) std::perror(QUILLORY_DATA_DIR);
    headless::Reset();
    SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                 SW_SHOWDEFAULT);
}

void ReplayJournal(const fs::path& path, const std::string& home) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    GameJournal journal;
    std::string why;
    if (!DecodeJournal(bytes.data(), bytes.size(), &journal, &why)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
        return;
    }
    SetUp(home);
    BeginReplay(journal, false);
    int index = 0;
    while (ReplayRunning()) {
        if (ScreenHandler == GameFrame && ViewerActive)
            RunGameFrame();  // the won level's picture: no play
        else if (ScreenHandler == GameFrame)
            TimeFrame(path.stem().string(), index++, RunGameFrame);
        else if (ScreenHandler == PauseHandler)
            PauseHandler();
        else
            FinishJournal();
    }
    AbandonGame();
    ShutDownDisplay();
}

// The bot captures without limit, so whole regions fill at once; lost
// lives are put back and a won level's viewer is left with Return.
void PlayBotLevels(int levels, const std::string& home) {
    SetUp(home);
    SeedRandom(7);
    StartNewGame();
    ResetSteering();
    int index = 0, won = 0;
    for (int frame = 0; frame < levels * 4000 && won < levels; ++frame) {
        if (ViewerActive) {
            ReleaseSteeringKey();
            headless::TapKey(VK_RETURN, headless::Now() + 1);
            headless::AdvanceClock(FrameInterval);
            GameFrame();
            headless::AdvanceClock(200);
            if (!ViewerActive) ResetSteering();
            won += ViewerActive ? 0 : 1;
            continue;
        }
        PlayerState.lives = 3;
        SteerPlayer(-1);
        headless::AdvanceClock(FrameInterval);
        TimeFrame("bot", index++, GameFrame);
    }
    AbandonGame();
    ShutDownDisplay();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

bool IsPlay(const Frame& f) {
    return std::string(f.kind) == "play" || std::string(f.kind) == "capture";
}

void Summarise(const char* what, bool (*keep)(const Frame&)) {
    std::vector<double> ms;
    for (const Frame& f : frames)
        if (keep(f)) ms.push_back(f.ms);
    std::printf("%-16s frames %6zu  median %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", what, ms.size(),
                Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
    const int botLevels = argc > 1 ? std::max(0, std::atoi(argv[1])) : 3;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    char home[] = "/tmp/quillory-frames-XXXXXX";
    if (!mkdtemp(home)) return 1;
    std::vector<fs::path> journals;
    for (const auto& entry :
         fs::directory_iterator(fs::path(QUILLORY_SOURCE_DIR) / "tests" / "replays"))
        if (entry.path().extension() == ".qrec") journals.push_back(entry.path());
    std::sort(journals.begin(), journals.end());
    for (int round = 0; round < rounds; ++round) {
        for (const fs::path& journal : journals) ReplayJournal(journal, home);
        PlayBotLevels(botLevels, home);
    }
    Summarise("play + captures", [](const Frame& f) { return IsPlay(f); });
    Summarise("captures", [](const Frame& f) { return std::string(f.kind) == "capture"; });
    Summarise("won, rebuilt, left", [](const Frame& f) { return !IsPlay(f); });
    std::vector<Frame> heaviest;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(heaviest), IsPlay);
    std::sort(heaviest.begin(), heaviest.end(),
              [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    heaviest.resize(std::min<std::size_t>(heaviest.size(), 10));
    for (const Frame& f : heaviest)
        std::printf("  %7.3f ms  %-16s frame %5d  %-8s claimed %6d px\n", f.ms, f.source.c_str(),
                    f.index, f.kind, f.claimed);
    fs::remove_all(home);
    return 0;
}
