#include "platform/launch_options.h"

#include <cstring>

namespace {

LaunchOptions current;

}  // namespace

LaunchAction ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* options,
                                std::string* message) {
    LaunchOptions parsed;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i] ? argv[i] : "";
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            return LaunchAction::ShowHelp;
        } else if (std::strcmp(argument, "--version") == 0) {
            return LaunchAction::ShowVersion;
        } else if (std::strcmp(argument, "--window") == 0) {
            parsed.windowed = true;
        } else if (std::strcmp(argument, "--integer-scale") == 0) {
            parsed.wholeFactorOnly = true;
        } else {
            *message = std::string("unknown option '") + argument + "'";
            return LaunchAction::BadUsage;
        }
    }
    *options = parsed;
    return LaunchAction::Play;
}

std::string LaunchUsage() {
    return "Usage: quillory [OPTION]...\n"
           "An area-capture arcade game.\n"
           "\n"
           "  --window         start in a window instead of full screen (Alt+Enter switches)\n"
           "  --integer-scale  scale the picture by whole factors only (black borders)\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n";
}

const LaunchOptions& CurrentLaunchOptions() { return current; }

void SetLaunchOptions(const LaunchOptions& options) { current = options; }
