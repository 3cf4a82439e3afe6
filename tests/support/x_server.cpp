/*
 * Runs a private Xvfb for as long as the object lives, learning its display number through a pipe.
 */
#include "support/x_server.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "support/child_process.h"

namespace {

constexpr int StartTimeoutMs = 20000;

}  // namespace

XServer::XServer(const std::string& size, bool whiteRoot) {
    if (!IsExecutable("/usr/bin/Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    // Xvfb writes the display number it found free to the descriptor.
    pid_ = SpawnProgram({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                         size + "x24", whiteRoot ? "-wr" : "-br", "-nolisten", "tcp"},
                        {"PATH=/usr/bin:/bin"});
    // With the parent's write end closed, an Xvfb that dies early ends the wait by hang-up, not by
    // timeout.
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && poll(&ready, 1, StartTimeoutMs) == 1 &&
        read(fds[0], number, sizeof number - 1) > 0)
        name_ = ":" + std::string(number, strcspn(number, "\n"));
    close(fds[0]);
}

XServer::~XServer() {
    // After an early return pid_ is still -1, and kill(-1) would signal every process the user may
    // signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    WaitForExit(pid_, 5000);
}
