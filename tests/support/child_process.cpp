/*
 * Starts programs with a chosen environment, waits for them up to a deadline and reads the
 * processor time they have used from /proc. SpawnProgram gives the pid that WaitForExit and
 * CpuTicks take. WaitForExit also collects the ended child, after which its /proc entry is gone,
 * so CpuTicks has to be asked first. CleanEnvironment builds a list in the form SpawnProgram
 * takes.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

pid_t SpawnProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::string& directory,
                   const std::string& errorFile) {
    // These pointers borrow the callers' strings, which live until the spawn call returns. Both
    // arrays must end in a null pointer.
    std::vector<char*> argv, envp;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order added, so a relative errorFile is opened inside
    // the new directory.
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, and 0 for success. It does not search PATH, so
    // the first argument must be a path.
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

int WaitForExit(pid_t pid, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs. Asking before looking at the clock notices
        // an ended child even with a timeout of 0.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A child ended by a signal gives -1, the same as a timeout.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 || Clock::now() >= end) break;
        SleepMs(20);
    }
    kill(pid, SIGKILL);
    // Collects the killed child, which would otherwise stay behind as a zombie.
    waitpid(pid, nullptr, 0);
    return -1;
}

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or ")", so the search is
    // for the last one.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the command name, counted from 3 (state): utime is 14, stime 15.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stol(field);
    return ticks;
}

std::vector<std::string> CleanEnvironment() {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Names with "=" match one variable, while "SDL_" and "LC_" match whole families. Dropping
        // ASAN_OPTIONS here leaves the entry added below as the only one.
        if (StartsWith(entry, "DISPLAY=") || StartsWith(entry, "WAYLAND_DISPLAY=") ||
            StartsWith(entry, "SDL_") || StartsWith(entry, "LANG=") || StartsWith(entry, "LC_") ||
            StartsWith(entry, "ASAN_OPTIONS=")) {
            continue;
        }
        environment.push_back(entry);
    }
    // A sanitizer build: D-Bus and the GL driver keep a few blocks to the
    // end; our own code's leaks are checked by the in-process tests.
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    return environment;
}

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
