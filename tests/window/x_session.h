// The real program under a private X server: start it, press its keys with
// xdotool as a player would, wait for what it writes, and stop it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts a program with the given environment, in directory (or the current
// one), its standard error going to errorFile when one is named.
pid_t SpawnProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::string& directory = "",
                   const std::string& errorFile = "");
// The exit status of a process that ended within the time, else -1 (then it is killed).
int WaitForExit(pid_t pid, int timeoutMs);
// CPU time (user + system) the process has used, in clock ticks.
long CpuTicks(pid_t pid);
// This process's environment without DISPLAY, WAYLAND_DISPLAY, SDL_*, LANG and LC_* settings.
std::vector<std::string> CleanEnvironment();
bool IsExecutable(const std::string& path);
// Polls until the file exists and holds at least minBytes, or the time runs out.
bool WaitForFile(const std::string& path, long minBytes, int timeoutMs);
long FileSize(const std::string& path);
void SleepMs(int ms);

// An Xvfb of its own on a display number it chose itself; ended with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // ":N", or empty when Xvfb could not be started.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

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
