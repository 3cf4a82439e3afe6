// Process entry: reads the command line, then hands over to WinMain and
// ends with its result.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/entry.h"
#include "app/replay_launch.h"
#include "platform/launch_options.h"
#include "records/journal_files.h"
#include "records/record_files.h"
#include "records/records_listing.h"

#ifndef QUILLORY_VERSION
#define QUILLORY_VERSION "unknown"
#endif

namespace {

extern "C" void EndVerification(int signal) {
    static const char message[] = "quillory: verification interrupted\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(128 + signal);
}

// A long verification ends on Ctrl-C and on SIGTERM at once, with the
// status a shell gives them (128 + the signal): it has written nothing yet.
// A signal the program was started with ignored (a background job's
// Ctrl-C) stays ignored.
void EndVerificationOnSignals() {
    sigset_t handled;
    sigemptyset(&handled);
    for (const int number : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = EndVerification;
        sigemptyset(&action.sa_mask);
        if (sigaction(number, &action, nullptr) == 0) sigaddset(&handled, number);
    }
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

// --replay FILE --verify: the final state on stdout, 0 when the replay ends
// as the recorded game did.
int Verify(const std::string& file, const GameJournal& journal) {
    EndVerificationOnSignals();
    std::string report, why;
    const bool same = VerifyJournal(journal, &report, &why);
    PlatformExit();
    std::fputs(report.c_str(), stdout);
    if (same) return 0;
    std::fprintf(stderr, "quillory: %s: %s\n", file.c_str(), why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures, sounds and surfaces are blocks of hundreds of kilobytes that
    // come and go between screens. A fixed threshold keeps each in a mapping
    // of its own, given back when freed: glibc would otherwise raise it after
    // the first such free and keep them in a heap that seldom shrinks.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    LaunchOptions options;
    std::string message;
    switch (ParseLaunchOptions(argc, argv, &options, &message)) {
    case LaunchAction::ShowHelp: std::fputs(LaunchUsage().c_str(), stdout); return 0;
    case LaunchAction::ShowVersion: std::printf("quillory %s\n", QUILLORY_VERSION); return 0;
    case LaunchAction::ShowRecords:
        std::fputs(RecordsListing(LoadRecords(), RecordsDirectory()).c_str(), stdout);
        return 0;
    case LaunchAction::BadUsage:
        std::fprintf(stderr, "quillory: %s\nTry 'quillory --help' for more information.\n",
                     message.c_str());
        return 2;
    case LaunchAction::Play: break;
    }
    SetLaunchOptions(options);
    if (!options.replayFile.empty()) {
        GameJournal journal;
        if (!LoadJournalFile(options.replayFile, &journal, &message)) {
            std::fprintf(stderr, "quillory: %s: %s\n", options.replayFile.c_str(), message.c_str());
            if (options.verifyReplay) return 1;
            RefuseReplay(options.replayFile, message);  // in the window too
        } else if (options.verifyReplay) {
            return Verify(options.replayFile, journal);
        } else {
            RequestReplay(journal);
        }
    }
    static char commandLine[] = "";
    const int result = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    PlatformExit();
    // exit, not return: in a browser main has long returned by now (its first
    // wait unwound it), and only exit still carries the status to the page.
    std::exit(result);
}
