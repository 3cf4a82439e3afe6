// The real program under a private X server: start it, press its keys with
// xdotool as a player would, wait for what it writes, and stop it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/x_server.h"

// Polls until the file exists and holds at least minBytes, or the time runs out.
bool WaitForFile(const std::string& path, long minBytes, int timeoutMs);
long FileSize(const std::string& path);

// The program started under an X server; killed with the object if still running.
class GameProcess {
public:
    GameProcess(const XServer& server, const std::string& program, const std::string& directory,
                const std::vector<std::string>& extraEnvironment,
                const std::vector<std::string>& arguments = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Waits for the game's visible window.
    bool WaitForWindow(int timeoutMs) const;
    // A key as a player presses it: down, held, up (the game polls held keys).
    bool PressKey(const std::string& key, int holdMs = 200) const;
    bool HoldKey(const std::string& key) const;
    bool ReleaseKey(const std::string& key) const;
    // Another X client destroys the game's window (xdotool windowclose).
    bool DestroyWindowFromOutside() const;
    // The exit status, or -1 when the program did not end in time.
    int WaitForExit(int timeoutMs);

private:
    bool Xdotool(const std::vector<std::string>& arguments) const;

    std::string display_;
    pid_t pid_ = -1;
};
