// The program's command line: how to present the game, read once in main()
// and consulted by the window backend, and a journal to replay.
#pragma once

#include <string>

struct LaunchOptions {
    bool windowed = false;         // start in a window instead of full screen
    bool wholeFactorOnly = false;  // scale by whole factors only (sharper, smaller)
    std::string replayFile;        // play this journal back instead of the title
    bool verifyReplay = false;     // replay at once without window or sound, print the end
};

enum class LaunchAction { Play, ShowHelp, ShowVersion, ShowRecords, BadUsage };

// Reads argv[1..]; on BadUsage, message says what was wrong.
LaunchAction ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* options,
                                std::string* message);
// The text of --help.
std::string LaunchUsage();

// The options in force (defaults until main() sets them).
const LaunchOptions& CurrentLaunchOptions();
void SetLaunchOptions(const LaunchOptions& options);
