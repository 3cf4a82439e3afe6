// Process entry: reads the command line, then hands over to WinMain and
// ends with its result.
#include <cstdio>
#include <string>

#include "app/entry.h"
#include "platform/launch_options.h"

#ifndef QUILLORY_VERSION
#define QUILLORY_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string message;
    switch (ParseLaunchOptions(argc, argv, &options, &message)) {
    case LaunchAction::ShowHelp:
        std::fputs(LaunchUsage().c_str(), stdout);
        return 0;
    case LaunchAction::ShowVersion:
        std::printf("quillory %s\n", QUILLORY_VERSION);
        return 0;
    case LaunchAction::BadUsage:
        std::fprintf(stderr, "quillory: %s\nTry 'quillory --help' for more information.\n",
                     message.c_str());
        return 2;
    case LaunchAction::Play:
        break;
    }
    SetLaunchOptions(options);
    static char commandLine[] = "";
    const int result = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    PlatformExit();
    return result;
}
