// A verification of a long journal (--replay FILE --verify) ends at once on
// Ctrl-C and on SIGTERM, with the status a shell gives them.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "records/game_journal.h"
#include "support/child_process.h"
#include "support/temp_workspace.h"

namespace {

// An idle game of a million frames: minutes of verification.
void WriteLongJournal(const std::string& path) {
    GameJournal journal;
    journal.gameVersion = "1.0";
    for (std::uint32_t left = 1000000; left > 0; left -= journal.runs.back().frames)
        journal.runs.push_back({0, static_cast<std::uint16_t>(left < 0xFFFF ? left : 0xFFFF)});
    const std::vector<std::uint8_t> bytes = EncodeJournal(journal);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Starts the verification with the signal already sent: it waits, blocked,
// until the program is ready for it, so no timing decides the outcome.
pid_t VerifyWithSignalPending(const TempWorkspace& ws, int signal) {
    const std::string program = std::string(QUILLORY_BUILD_DIR) + "/quillory";
    const std::string journal = ws.Path() + "/long.qrec";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--replay"),
                               const_cast<char*>(journal.c_str()), const_cast<char*>("--verify"),
                               nullptr};
    std::vector<std::string> environment = CleanEnvironment();
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, ws.Path().c_str());
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pid > 0) kill(pid, signal);
    return pid;
}

TEST(VerifySignals, EndTheVerificationWithTheShellsStatus) {
    TempWorkspace ws;
    ws.LinkDataSet();
    WriteLongJournal(ws.Path() + "/long.qrec");
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        const pid_t pid = VerifyWithSignalPending(ws, signal);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitForExit(pid, 120000), status) << "signal " << signal;
    }
}

}  // namespace
