/*
 * Turns the command line into a LaunchOptions value and holds the set in force for the program.
 * Parsing fills only the caller's struct; nothing takes effect until SetLaunchOptions copies it
 * into the shared current, which CurrentLaunchOptions hands out.
 */
#include "platform/launch_options.h"

#include <cstring>

namespace {

LaunchOptions current;

}  // namespace

// Scans left to right and returns at the first argument that settles the outcome: "--help --bogus"
// shows help, "--bogus --help" is bad usage. options is written only on Play, message only on
// BadUsage.
LaunchAction ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* options,
                                std::string* message) {
    LaunchOptions parsed;
    for (int i = 1; i < argc; ++i) {
        // A null entry counts as an empty string, which matches no option and ends as bad usage.
        const char* argument = argv[i] ? argv[i] : "";
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            return LaunchAction::ShowHelp;
        } else if (std::strcmp(argument, "--version") == 0) {
            return LaunchAction::ShowVersion;
        } else if (std::strcmp(argument, "--records") == 0) {
            return LaunchAction::ShowRecords;
        } else if (std::strcmp(argument, "--window") == 0) {
            parsed.windowed = true;
        } else if (std::strcmp(argument, "--integer-scale") == 0) {
            parsed.wholeFactorOnly = true;
        } else if (std::strcmp(argument, "--replay") == 0) {
            if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1]) {
                *message = "option '--replay' needs a FILE";
                return LaunchAction::BadUsage;
            }
            // The next argument is taken whatever it looks like, so "--replay --verify" names a
            // file called --verify. If the option is repeated, the last file wins.
            parsed.replayFile = argv[++i];
        } else if (std::strcmp(argument, "--verify") == 0) {
            parsed.verifyReplay = true;
        } else {
            *message = std::string("unknown option '") + argument + "'";
            return LaunchAction::BadUsage;
        }
    }
    // Checked after the loop so that --verify may come before --replay.
    if (parsed.verifyReplay && parsed.replayFile.empty()) {
        *message = "option '--verify' needs '--replay FILE'";
        return LaunchAction::BadUsage;
    }
    *options = parsed;
    return LaunchAction::Play;
}

// Written by hand, so a new option needs a branch in the parser and a line here.
std::string LaunchUsage() {
    return "Usage: quillory [OPTION]...\n"
           "An area-capture arcade game.\n"
           "\n"
           "  --window         start in a window instead of full screen (Alt+Enter switches)\n"
           "  --integer-scale  scale the picture by whole factors only (black borders)\n"
           "  --replay FILE    play back a recorded game (a .qrec journal); Tab held plays\n"
           "                   it four times as fast, any other key but F1, F2, F3, F8,\n"
           "                   F9 and F11 ends it\n"
           "  --verify         with --replay: replay at once without a window and print\n"
           "                   the final level, score, lives, claimed pixels and playfield\n"
           "  --records        print the ten best games, one a line, tab-separated: rank,\n"
           "                   score, level, date (ISO 8601, UTC), the journal's path\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Your own pictures and music: JPEG photos named FELD1.JPG to FELD5.JPG and\n"
           "modules named SOUND/TITEL.MOD and SOUND/SPIEL.MOD take the places of the\n"
           "game's own when they lie in ${XDG_DATA_HOME:-~/.local/share}/quillory/\n"
           "or in the directory the game is started from.\n";
}

// Callers get a reference to the shared object, so a later SetLaunchOptions shows through it.
const LaunchOptions& CurrentLaunchOptions() { return current; }

void SetLaunchOptions(const LaunchOptions& options) { current = options; }
