// onearc: packs, lists and extracts the game's ONE archives.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"

namespace {

const char* const UsageText =
    "usage: onearc create ARCHIVE FILE...   (FILE, NAME=FILE, or a directory)\n"
    "       onearc list ARCHIVE\n"
    "       onearc extract [-C DIRECTORY] ARCHIVE [NAME...]\n"
    "Members are named by their file names; files of a directory by their\n"
    "paths inside it, with '\\' between directories as the game writes them.\n"
    "Names are looked up without regard to letter case. An argument with '='\n"
    "is NAME=FILE unless a file of that whole name exists.\n";

// Status 2 marks a wrong command line, apart from the 1 that a failed command returns.
int Usage() {
    std::fputs(UsageText, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string command = args[0];
    if (command == "-h" || command == "--help" || command == "help") {
        // Help that was asked for is a success and goes to standard output, while misuse prints
        // the same text to the error stream.
        std::fputs(UsageText, stdout);
        return 0;
    }
    args.erase(args.begin());
    if (command == "create" && args.size() >= 2)
        return CreateArchive(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    if (command == "list" && args.size() == 1) return ListArchive(args[0]);
    if (command == "extract") {
        std::string directory = ".";
        // The option is recognised only directly after "extract": "-C out a.one x" sets the
        // directory to "out" and leaves "a.one" and "x".
        if (args.size() >= 2 && args[0] == "-C") {
            directory = args[1];
            args.erase(args.begin(), args.begin() + 2);
        }
        // With "extract -C out" nothing is left to name an archive, so control falls through to
        // the usage text.
        if (!args.empty())
            return ExtractArchive(args[0], std::vector<std::string>(args.begin() + 1, args.end()),
                                  directory);
    }
    return Usage();
}
