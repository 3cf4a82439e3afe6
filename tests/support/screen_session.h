// Whole runs of the program, from WinMain to its end, with the built data
// set: which picture is on screen, and which handler is current, at given
// moments of virtual time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "shared/app_state.h"
#include "support/temp_workspace.h"

// Names the full-screen pictures by their pixels.
class PictureCatalogue {
public:
    // Loads each named picture once (needs no running program).
    explicit PictureCatalogue(const std::vector<std::string>& names, int greenBits = 6);
    // The name of the picture on the visible surface, "black", or "?".
    std::string OnScreen() const;

private:
    std::map<std::size_t, std::string> byHash_;
};

struct Observation {
    DWORD atMs;
    std::string picture;
    HandlerFunction handler;
};

// Records what is on screen at a moment of the run.
void ObserveAt(DWORD atMs, const PictureCatalogue& catalogue, std::vector<Observation>& log);

// Runs the program to its end; the language and data come from the caller.
int RunProgram();

extern const std::vector<std::string> EnglishScreens;
extern const std::vector<std::string> GermanScreens;
