/*
 * Turns picture comparisons into checks that return an empty string on a pass and a measured
 * complaint otherwise, and drives the game until one passes. ScreenShows asks for a dump, waits
 * for its file, parses it and hands it to the check, trying again only when the check itself
 * complains. The pictures are held for the whole process, so checks can refer to them without
 * copying.
 */
#include "screen_checks.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr double kPictureMatch = 0.98;
constexpr double kFrameMatch = 0.95;  // a monster may touch the frame
constexpr double kStripMatch = 0.98;
constexpr int kScreenTimeoutMs = 15000;
constexpr long kDumpBytes = 54 + DumpWidth * DumpHeight * 2;

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100);
    return text;
}

}  // namespace

// The check keeps a reference to the picture and the bare name pointer, so both must outlive it.
ScreenCheck Shows(const Screen& picture, const char* name) {
    return [&picture, name](const Screen& shown) {
        const double share = MatchShare(shown, picture);
        if (share >= kPictureMatch) return std::string();
        return std::string(name) + " matches in " + Percent(share) + " of the pixels";
    };
}

ScreenCheck ShowsPlay(const Screen& info, int minTrail) {
    return [&info, minTrail](const Screen& shown) {
        const double frame = BlueFrameShare(shown), strip = StatusStripShare(shown, info);
        const int trail = TrailPixels(shown);
        if (frame >= kFrameMatch && strip >= kStripMatch && trail >= minTrail) return std::string();
        return "blue frame " + Percent(frame) + ", status strip " + Percent(strip) + ", line " +
               std::to_string(trail) + " pixels";
    };
}

// Loading runs on the first call only; later calls report the same result, a failure included.
const ReferencePictures& Pictures(std::string* error) {
    static std::string loadError;
    static ReferencePictures pictures;
    static const bool loaded = LoadReferencePictures(&pictures, &loadError);
    *error = loaded ? "" : loadError;
    return pictures;
}

std::string ScreenShows(const GameProcess& game, const std::string& directory, int* dumps,
                        const ScreenCheck& check) {
    using Clock = std::chrono::steady_clock;
    std::string problem = "no screendump";
    // Tested only between tries, so a try begun just in time may run past it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kScreenTimeoutMs);
    while (Clock::now() < deadline) {
        char name[32];
        // The caller's count picks the name: 0 gives ZBDMP000.BMP, so it must keep step with the
        // dumps written.
        std::snprintf(name, sizeof name, "/ZBDMP%03d.BMP", *dumps);
        const std::string path = directory + name;
        game.PressKey("F11");
        if (!WaitForFile(path, kDumpBytes, 5000)) return problem;
        // Counted before parsing and checking, because a rejected dump has used up its number too.
        ++*dumps;
        Screen shown;
        if (!ReadBmpDump(path, &shown, &problem)) return problem;
        problem = check(shown);
        if (problem.empty()) return problem;
        SleepMs(250);  // the screen may still be on its way
    }
    return problem;
}
