// Files and directories as the game names them: paths written with '\'
// as on Windows are opened with '/'. A relative path that is read comes from
// the first of these that holds it: the current directory, the player's own
// folder (PlayersFolder), the installed data (when the current directory
// holds none of the game's data). A directory is listed as all of them
// together, the current directory only where it holds the data. Files
// written go to the current directory.
#pragma once

#include <cstdio>
#include <string>

#include "platform/win_types.h"

// fopen with the game's path conventions; for reading, regular files only.
std::FILE* OpenGameFile(const char* path, const char* mode);
// The path under which a game path is opened on this system ('/' separators,
// data directory applied for reading). Empty on failure.
bool ResolveGamePath(const char* path, bool forWriting, char* out, unsigned outSize);
// Where data are read from, to tell a player what is missing: the directory
// the program was started from, and the installed data directory (named
// even where nothing is installed).
std::string StartDirectory();
// The player's own pictures and music: ${XDG_DATA_HOME:-~/.local/share}/quillory.
std::string PlayersFolder();
std::string InstalledDataPlace();

// Directory listing, as FindFirstFileA / FindNextFileA / FindClose.
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x40;  // anything neither directory nor regular file
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr unsigned MAX_PATH = 260;

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    char cFileName[MAX_PATH];
};

struct FindHandle;
using HANDLE = FindHandle*;
inline HANDLE const INVALID_HANDLE_VALUE = nullptr;

// pattern: a directory followed by "\*.*" (or "/*"); every entry matches,
// names without a dot too. Entries come in the system's order.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE handle);
