/*
 * Finds a data file by trying the plain path, then the archives, then a walk of the directory
 * tree. The stream is returned open, and its offset, size and path stay in shared state that the
 * next lookup overwrites, so callers must read them before looking up another file.
 * FindFileIgnoringCase stands apart: it matches a relative path part by part and leaves that state
 * alone.
 */
#include "engine/files/file_locator.h"

#include <sys/stat.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/one_format.h"
#include "platform/files.h"

std::uint32_t LocatedOffset = 0;
std::uint32_t LocatedSize = 0;
std::uint8_t SearchFound = 0;
std::string UnreadDataFile;

namespace {

constexpr std::size_t PathSize = 1024;
// The order is the precedence: a member of an earlier archive hides one of the same name in a
// later archive.
const char* const ArchiveNames[] = {"ONLY.ONE", "DATA.ONE", "AUDIO.ONE", "VIDEO.ONE"};

struct LocatorState {
    char lastPath[PathSize] = {};
    // Directories already walked in the current search: links may make the
    // tree a graph, and each directory is walked once.
    std::set<std::pair<dev_t, ino_t>> walkedDirectories;
    // Nested SearchDirectoryTree calls now running; 0 means the next call begins a new search.
    int searchDepth = 0;
};

LocatorState Locator;

// True only the first time a directory is met, told by device and inode so that different paths to
// it count as one. A directory that cannot be resolved or examined gives false and is passed over.
bool FirstVisit(const char* directory) {
    char resolved[4096];
    struct stat info;
    if (!ResolveGamePath(directory, false, resolved, sizeof resolved) || stat(resolved, &info) != 0)
        return false;
    return Locator.walkedDirectories.insert({info.st_dev, info.st_ino}).second;
}

void SetLocated(std::uint32_t offset, std::uint32_t size, const char* path) {
    LocatedOffset = offset;
    LocatedSize = size;
    if (path == nullptr) {
        Locator.lastPath[0] = 0;
        return;
    }
    std::strncpy(Locator.lastPath, path, PathSize - 1);
    // strncpy adds no terminator when the path fills the buffer.
    Locator.lastPath[PathSize - 1] = 0;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (LowerAscii(*a) != LowerAscii(*b)) return false;
    // Equal only if both names ended together, so a name never matches a longer one that begins
    // with it.
    return *a == *b;
}

// Length of an open file; -1 for anything but a regular file (a directory
// opens with "rb" on this system but is no data file).
long long RegularFileLength(std::FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}

// Lengths of 4 GB and more are reported as 0xFFFFFFFF rather than wrapping to a small number.
// Negative lengths must be turned away before this.
std::uint32_t ClampToSize(long long length) {
    return length > 0xFFFFFFFFLL ? 0xFFFFFFFFu : std::uint32_t(length);
}

// Opens a plain file by path and records it as located from its start.
std::FILE* OpenWholeFile(const char* path) {
    std::FILE* file = OpenGameFile(path, "rb");
    if (file == nullptr) return nullptr;
    long long length = RegularFileLength(file);
    if (length < 0) {
        std::fclose(file);
        return nullptr;
    }
    SetLocated(0, ClampToSize(length), path);
    return file;
}

// Scans the directory entry by entry; the first well-formed entry of that name wins.
bool FindMember(std::FILE* archive, long long archiveSize, const char* name, OneMember& found) {
    std::uint8_t header[OneHeaderSize];
    if (std::fread(header, 1, OneHeaderSize, archive) != OneHeaderSize || !IsOneSignature(header))
        return false;
    std::int32_t count = OneEntryCount(header);
    std::uint8_t entry[OneEntrySize];
    for (std::int32_t i = 0; i < count; ++i) {
        if (std::fread(entry, 1, OneEntrySize, archive) != OneEntrySize) return false;
        // An entry that fails a test is passed over and the scan goes on; only a short read ends
        // it early. Decoding comes first because the other tests read what it filled in.
        if (DecodeOneEntry(entry, found) && OneMemberFits(found, std::uint64_t(archiveSize)) &&
            SameNameIgnoringCase(found.name.c_str(), name))
            return true;
    }
    return false;
}

}  // namespace

const char* LocatedPath() { return Locator.lastPath; }

// On success the stream is the whole archive and LocatedPath names the archive, not the member.
// Reading does not stop at the member's end, so the reader must keep to LocatedSize.
std::FILE* OpenArchiveMember(const char* archiveName, const char* name) {
    SetLocated(0, 0, nullptr);
    std::FILE* archive = OpenGameFile(archiveName, "rb");
    if (archive == nullptr) return nullptr;
    long long archiveSize = RegularFileLength(archive);
    OneMember member;
    if (archiveSize >= 0 && FindMember(archive, archiveSize, name, member) &&
        std::fseek(archive, long(member.offset), SEEK_SET) == 0) {
        SetLocated(member.offset, member.size, archiveName);
        return archive;
    }
    std::fclose(archive);
    return nullptr;
}

namespace {

// Calls SearchDirectoryTree for each subdirectory as it is met, before the entries that follow.
// nameBuffer holds the wanted name until a match replaces it with a path, such as .\SOUND\A.WAV;
// SearchFound then stops the walk at every level.
void WalkDirectory(const char* directory, char* nameBuffer) {
    char path[PathSize];
    if (std::snprintf(path, PathSize, "%s\\*.*", directory) >= int(PathSize)) return;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(path, &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // Leaves the loop rather than the function, so that the search handle is still closed.
        if (SearchFound) break;
        const char* entryName = entry.cFileName;
        // Paths too long for the buffer are passed over.
        if (std::snprintf(path, PathSize, "%s\\%s", directory, entryName) >= int(PathSize))
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Following the parent entry would lead the walk out of the tree it was given.
            if (std::strcmp(entryName, ".") != 0 && std::strcmp(entryName, "..") != 0)
                SearchDirectoryTree(path, nameBuffer);
        } else if (!(entry.dwFileAttributes &
                     FILE_ATTRIBUTE_DEVICE) &&  // pipes and devices hold no data
                   SameNameIgnoringCase(entryName, nameBuffer)) {
            // The entry's own spelling: this file system tells letter case apart.
            std::memcpy(nameBuffer, path, std::strlen(path) + 1);
            SearchFound = 1;
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

// The entries of directory named like part, directories or regular files as asked.
std::vector<std::string> EntriesIgnoringCase(const std::string& directory, const std::string& part,
                                             bool wantDirectory) {
    std::vector<std::string> matches;
    char pattern[PathSize];
    if (std::snprintf(pattern, PathSize, "%s\\*.*", directory.c_str()) >= int(PathSize))
        return matches;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern, &entry);
    if (search == INVALID_HANDLE_VALUE) return matches;
    const DWORD kind = wantDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    do {
        // The attributes must equal the one flag exactly, so an entry with a further flag set does
        // not match.
        if (entry.dwFileAttributes == kind && SameNameIgnoringCase(entry.cFileName, part.c_str()))
            matches.push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return matches;
}

// The rest of the parts below found; every spelling of a directory is tried,
// as "SOUND" and "sound" may both be there.
bool FindPartsIgnoringCase(const std::string& found, const char* rest, std::string* path) {
    const char* separator = std::strchr(rest, '\\');
    const std::string part = separator ? std::string(rest, separator) : std::string(rest);
    // Refuses an empty name and a leading, doubled or trailing separator.
    if (part.empty()) return false;
    for (const std::string& entry :
         EntriesIgnoringCase(found.empty() ? "." : found, part, separator != nullptr)) {
        const std::string next = found.empty() ? entry : found + "\\" + entry;
        if (separator == nullptr || FindPartsIgnoringCase(next, separator + 1, path)) {
            if (separator == nullptr) *path = next;
            return true;
        }
    }
    return false;
}

}  // namespace

bool FindFileIgnoringCase(const char* name, char* path) {
    if (name == nullptr || std::strlen(name) >= PathSize) return false;
    std::string found;
    if (!FindPartsIgnoringCase("", name, &found) || found.size() >= PathSize) return false;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return true;
}

// SearchFound must be cleared before the outermost call, as LocateFile does, or the walk stops at
// once. Only that outermost call empties the set of walked directories; nested calls have to share
// it.
void SearchDirectoryTree(const char* directory, char* nameBuffer) {
    if (Locator.searchDepth == 0) Locator.walkedDirectories.clear();
    if (!FirstVisit(directory)) return;
    ++Locator.searchDepth;
    WalkDirectory(directory, nameBuffer);
    if (--Locator.searchDepth == 0) Locator.walkedDirectories.clear();
}

std::FILE* LocateFile(const char* name) {
    // This also empties the buffer LocatedPath returns, so name must not point into it.
    SetLocated(0, 0, nullptr);
    // The length limit also ensures that the copy below fits.
    if (name == nullptr || std::strlen(name) >= PathSize) return nullptr;
    if (std::FILE* file = OpenWholeFile(name)) return file;
    for (const char* archiveName : ArchiveNames)
        if (std::FILE* file = OpenArchiveMember(archiveName, name)) return file;

    // The search overwrites its buffer with the path found, while name is still needed for the
    // note at the end.
    char buffer[PathSize];
    std::strcpy(buffer, name);
    SearchFound = 0;
    SearchDirectoryTree(".", buffer);
    if (SearchFound)
        if (std::FILE* file = OpenWholeFile(buffer)) return file;
    SetLocated(0, 0, nullptr);
    NoteUnreadDataFile(name);
    return nullptr;
}

void ResetFileLocator() {
    Locator = LocatorState{};
    LocatedOffset = LocatedSize = 0;
    SearchFound = 0;
    UnreadDataFile.clear();
}

void NoteUnreadDataFile(const char* name) {
    // Only the first name is kept until ResetFileLocator. An empty name becomes "?" because an
    // empty string means nothing was missed.
    if (UnreadDataFile.empty() && name != nullptr) UnreadDataFile = *name != 0 ? name : "?";
}
