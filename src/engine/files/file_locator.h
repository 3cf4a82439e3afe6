// Finding the game's data files: loose in the current directory, as members
// of the four ONE archives, or anywhere in the directory tree below.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

extern std::uint32_t LocatedOffset;  // where the located data begin in the opened file
extern std::uint32_t LocatedSize;    // how many bytes the located data have
extern std::uint8_t SearchFound;     // set once the tree search has found its name
// The first data file the game asked for and could not find or read, or
// empty; a replay check cannot vouch for a game played without its data.
extern std::string UnreadDataFile;

void NoteUnreadDataFile(const char* name);
// Back to a fresh program's state: nothing located, searched or missed.
void ResetFileLocator();

// Opens a data file by name; the stream is positioned at the data's first byte.
// Null (and both located values 0) when the file is nowhere to be found.
std::FILE* LocateFile(const char* name);
// Looks the name up in one archive; the stream is the archive, positioned at the member.
std::FILE* OpenArchiveMember(const char* archiveName, const char* name);
// Depth-first search below directory for the name held in nameBuffer (1024 bytes);
// on a match the buffer receives the file's path and SearchFound is set.
void SearchDirectoryTree(const char* directory, char* nameBuffer);
// Path of the file the last successful lookup opened, as OpenGameFile takes it.
const char* LocatedPath();
// The regular file whose relative path (parts separated by '\') matches name
// part by part without regard to letter case, as the tree search matches
// names; its real path goes to path (1024 bytes). False if there is none.
bool FindFileIgnoringCase(const char* name, char* path);
