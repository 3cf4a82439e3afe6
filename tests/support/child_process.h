// Programs the tests run beside themselves (the game, Xvfb, xdotool, a
// window manager): start one, wait for its end, read its CPU time.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts a program with the given environment, in directory (or the current
// one), its standard error going to errorFile when one is named; -1 when it
// cannot be started.
pid_t SpawnProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::string& directory = "",
                   const std::string& errorFile = "");
// The exit status of a process that ended within the time, else -1 (then it
// is killed; also when a signal ended it).
int WaitForExit(pid_t pid, int timeoutMs);
// CPU time (user + system) the process has used, in clock ticks; -1 when
// it cannot be read.
long CpuTicks(pid_t pid);
// This process's environment without DISPLAY, WAYLAND_DISPLAY, SDL_*, LANG
// and LC_* settings, and with the leak check off.
std::vector<std::string> CleanEnvironment();
bool IsExecutable(const std::string& path);
void SleepMs(int ms);
