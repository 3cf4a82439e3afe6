// Files the game keeps for its player outside the data set (options,
// journals, records): where they live and how they are written and read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// "$<variable>/quillory" when the variable holds an absolute path, else
// "$HOME/<fallback>/quillory" (the XDG base directory rules), e.g.
// GameUserDirectory("XDG_STATE_HOME", ".local/state").
std::string GameUserDirectory(const char* variable, const char* fallback);
// The user's home directory (HOME, else the password database, else /tmp).
std::string HomeDirectory();

// Makes the directory and its missing parents (mode 0700).
bool MakeDirectories(const std::string& path);

// Replaces path whole or not at all: written to a temporary file beside it,
// flushed, then renamed over it. Temporaries a killed save left behind
// (older than a minute) are removed first.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);

// Reads a regular file of at most maxSize bytes. False for anything else
// (missing, a directory or device, too large, unreadable).
bool ReadUserFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>* out);

// Tests: every ReplaceFile writes only this many bytes and then fails
// (-1: no fault).
void SetUserFileWriteFault(long bytesBeforeFailure);
