/*
 * Starts a program on one X display, drives it through short-lived xdotool processes and polls for
 * the file or window it produces. The constructor keeps the display name and the child's pid; each
 * key or window call launches its own xdotool on that display and reads success from the exit
 * status. WaitForExit gives up the pid, so Started then reports false and the destructor has
 * nothing left to stop.
 */
#include "x_session.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

long FileSize(const std::string& path) {
    struct stat info;
    // A file that cannot be found gives -1, so WaitForFile with minBytes 0 still requires the file
    // to exist.
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

bool WaitForFile(const std::string& path, long minBytes, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        if (FileSize(path) >= minBytes) return true;
        SleepMs(25);
    }
    // One last look catches a file that filled up during the final sleep, and gives a timeout of 0
    // a single check.
    return FileSize(path) >= minBytes;
}

GameProcess::GameProcess(const XServer& server, const std::string& program,
                         const std::string& directory,
                         const std::vector<std::string>& extraEnvironment,
                         const std::vector<std::string>& arguments)
    : display_(server.Name()) {
    std::vector<std::string> environment = CleanEnvironment();
    environment.push_back("DISPLAY=" + display_);
    environment.push_back("LANG=C");
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid_ = SpawnProgram(command, environment, directory);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) ::WaitForExit(pid_, 0);
}

bool GameProcess::Xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = SpawnProgram(command, {"DISPLAY=" + display_, "PATH=/usr/bin:/bin"});
    return pid > 0 && ::WaitForExit(pid, 10000) == 0;
}

bool GameProcess::WaitForWindow(int timeoutMs) const {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        // xdotool search fails when nothing matches, so success means a visible window with
        // exactly this title.
        if (Xdotool({"search", "--onlyvisible", "--name", "^Quillory - Shareware$"})) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) return false;  // ended before
        SleepMs(100);
    }
    return false;
}

bool GameProcess::DestroyWindowFromOutside() const {
    return Xdotool({"search", "--onlyvisible", "--name", "^Quillory - Shareware$", "windowclose"});
}

bool GameProcess::HoldKey(const std::string& key) const { return Xdotool({"keydown", key}); }

bool GameProcess::ReleaseKey(const std::string& key) const { return Xdotool({"keyup", key}); }

bool GameProcess::PressKey(const std::string& key, int holdMs) const {
    if (!HoldKey(key)) return false;
    SleepMs(holdMs);
    return ReleaseKey(key);
}

int GameProcess::WaitForExit(int timeoutMs) {
    const int status = ::WaitForExit(pid_, timeoutMs);
    // Dropped whatever the outcome, so the destructor cannot act on a process number the system
    // may have reused.
    pid_ = -1;
    return status;
}
