#include "support/two_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

#include "platform/user_files.h"

namespace {

// The ends of the pipes the hooks of a child use.
int signalFd = -1;
int resumeFd = -1;
std::string pausePath;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// In the first child: tells the test it stopped, and waits until told to go on.
void StopBeforeReplacing(const std::string& path) {
    if (!EndsWith(path, pausePath) || signalFd < 0) return;
    char byte = 'p';
    if (write(signalFd, &byte, 1) != 1 || read(resumeFd, &byte, 1) < 0) _exit(3);
    close(signalFd);
    signalFd = -1;
}

// In the second child: tells the test it waits for the lock.
void TellWaiting(const std::string&) {
    char byte = 'w';
    if (signalFd >= 0 && write(signalFd, &byte, 1) != 1) _exit(3);
}

// The child keeps no other end of the pipes open: a read there ends when
// the test closes its end.
pid_t Start(const std::function<void()>& run, int signal, int resume, UserFileHook replace,
            UserFileHook busy, std::initializer_list<int> closeInChild) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child != 0) return child;
    for (int fd : closeInChild) close(fd);
    signalFd = signal;
    resumeFd = resume;
    SetUserFileHooks(replace, busy);
    run();
    _exit(0);
}

bool EndedNormally(pid_t child) {
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Reads one byte; false at the end (every writer closed: the child ended).
bool ReadSignal(int fd) {
    char byte = 0;
    return read(fd, &byte, 1) == 1;
}

}  // namespace

bool RunTwoSavesAtOnce(const std::function<void()>& first, const std::string& pausedAt,
                       const std::function<void()>& second) {
    pausePath = pausedAt;
    // Each pipe is made just before the child that uses it: no child holds
    // an end it does not use.
    int firstSignal[2], resume[2], secondSignal[2];
    if (pipe(firstSignal) != 0 || pipe(resume) != 0) return false;
    const pid_t a = Start(first, firstSignal[1], resume[0], StopBeforeReplacing, nullptr,
                          {firstSignal[0], resume[1]});
    close(firstSignal[1]);
    close(resume[0]);
    const bool stopped = ReadSignal(firstSignal[0]);
    if (pipe(secondSignal) != 0) return false;
    const pid_t b = Start(second, secondSignal[1], -1, nullptr, TellWaiting,
                          {secondSignal[0], firstSignal[0], resume[1]});
    close(secondSignal[1]);
    ReadSignal(secondSignal[0]);  // waiting for the lock, or ended
    close(resume[1]);             // the first goes on
    const bool bothEnded = EndedNormally(a) & EndedNormally(b);
    close(firstSignal[0]);
    close(secondSignal[0]);
    return stopped && bothEnded;
}
