// Game paths on this system: '\' becomes '/', and relative paths that are
// read come from the start directory, the player's own folder or the data
// directory, whichever holds them first.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/data_arrival.h"
#include "platform/user_files.h"

#ifndef QUILLORY_INSTALLED_DATA
#define QUILLORY_INSTALLED_DATA "/usr/local/share/quillory"
#endif

// A listing of one game directory: the same directory in each place it is
// read from, each name once (the first place's entry stands).
struct FindHandle {
    std::vector<DIR*> directories;
    std::size_t current = 0;
    std::set<std::string> seen;
};

namespace {

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The installed data beside the program (<prefix>/bin/../share/quillory,
// whatever the prefix), else where the build meant to install it.
std::string InstalledDataDirectory() {
    const std::string place = InstalledDataPlace();
    return IsDirectory(place) ? place : "";
}

}  // namespace

std::string InstalledDataPlace() {
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        exe[length] = 0;
        std::string dir(exe);
        dir = dir.substr(0, dir.find_last_of('/'));
        const std::string beside = dir + "/../share/quillory";
        if (IsDirectory(beside)) return beside;
    }
    return QUILLORY_INSTALLED_DATA;
}

std::string PlayersFolder() { return GameUserDirectory("XDG_DATA_HOME", ".local/share"); }

std::string StartDirectory() {
    char here[4096];
    return getcwd(here, sizeof here) ? here : ".";
}

namespace {

const char* const ArchiveNames[] = {"ONLY.ONE", "DATA.ONE", "AUDIO.ONE", "VIDEO.ONE"};

// The name of an archive of the data set that the path names, or null.
const char* ArchiveNamed(const char* path) {
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/') name = c + 1;
    for (const char* archive : ArchiveNames)
        if (strcasecmp(name, archive) == 0) return archive;
    return nullptr;
}

// The current directory holds the game's data when one of the archives or
// the title picture lies directly in it; otherwise the installed data is used.
std::string DataDirectory() {
    for (const char* name : ArchiveNames)
        if (IsFile(name)) return "";
    if (IsFile("TITEL.PIX")) return "";
    return InstalledDataDirectory();
}

// Where a relative path that is read is looked for, first to last. Listings
// leave out a start directory that is not the data directory: a name missing
// everywhere else must not send the tree search through a home directory.
std::vector<std::string> ReadPlaces(bool forListing) {
    const std::string data = DataDirectory();
    std::vector<std::string> places;
    if (!forListing || data.empty()) places.push_back("");
    places.push_back(PlayersFolder());
    if (!data.empty()) places.push_back(data);
    return places;
}

std::string InPlace(const std::string& place, const std::string& relative) {
    if (place.empty()) return relative;
    return place + "/" + (relative.rfind("./", 0) == 0 ? relative.substr(2) : relative);
}

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The first place that holds the path, else the data directory's (which
// then names what is missing).
std::string PathToRead(const std::string& relative) {
    for (const std::string& place : ReadPlaces(false))
        if (Exists(InPlace(place, relative))) return InPlace(place, relative);
    return InPlace(DataDirectory(), relative);
}

std::string ToSystemPath(const char* path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

bool ForWriting(const char* mode) { return std::strpbrk(mode, "wa+") != nullptr; }

// Directories, regular files, and everything else (pipes, devices, sockets,
// dangling links) as devices, which no data file is.
DWORD EntryAttributes(DIR* directory, const dirent* entry) {
    if (entry->d_type == DT_DIR) return FILE_ATTRIBUTE_DIRECTORY;
    if (entry->d_type == DT_REG) return FILE_ATTRIBUTE_NORMAL;
    struct stat info;
    if ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
        fstatat(dirfd(directory), entry->d_name, &info, 0) == 0) {
        if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
        if (S_ISREG(info.st_mode)) return FILE_ATTRIBUTE_NORMAL;
    }
    return FILE_ATTRIBUTE_DEVICE;
}

}  // namespace

bool ResolveGamePath(const char* path, bool forWriting, char* out, unsigned outSize) {
    if (!path || !out || outSize == 0) return false;
    std::string result = ToSystemPath(path);
    if (!forWriting && !result.empty() && result[0] != '/') result = PathToRead(result);
    if (result.size() + 1 > outSize) return false;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return true;
}

namespace {

// Only regular files are read: a pipe or device named like a data file would
// block the open or the reads for ever. The open does not wait for a writer,
// and the kind is checked on what was opened, not on the name.
std::FILE* OpenRegularFile(const char* path, const char* mode) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, mode);
    if (file == nullptr) close(fd);
    return file;
}

}  // namespace

std::FILE* OpenGameFile(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    char resolved[4096];
    if (!ResolveGamePath(path, ForWriting(mode), resolved, sizeof resolved)) return nullptr;
    if (ForWriting(mode)) return std::fopen(resolved, mode);
    std::FILE* file = OpenRegularFile(resolved, mode);
    // An archive of the data set may still be on its way.
    const char* archive = file || errno != ENOENT ? nullptr : ArchiveNamed(path);
    if (archive && WaitForDataFile(archive)) file = OpenRegularFile(resolved, mode);
    return file;
}

namespace {

// The directory as each place holds it; an absolute one as it is.
std::vector<std::string> ListedDirectories(const std::string& directory) {
    if (directory[0] == '/') return {directory};
    std::vector<std::string> listed;
    for (const std::string& place : ReadPlaces(true)) listed.push_back(InPlace(place, directory));
    return listed;
}

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
    if (!pattern || !data) return INVALID_HANDLE_VALUE;
    // The pattern is a directory followed by "\*.*" or "/*": every entry matches.
    std::string directory = ToSystemPath(pattern);
    const std::size_t slash = directory.find_last_of('/');
    directory = slash == std::string::npos ? std::string(".") : directory.substr(0, slash);
    if (directory.empty()) directory = "/";
    auto* handle = new FindHandle;
    for (const std::string& path : ListedDirectories(directory))
        if (path.size() < 4096)
            if (DIR* dir = opendir(path.c_str())) handle->directories.push_back(dir);
    if (!FindNextFileA(handle, data)) {
        FindClose(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
    if (!handle || !data) return FALSE;
    for (; handle->current < handle->directories.size(); ++handle->current) {
        DIR* directory = handle->directories[handle->current];
        while (dirent* entry = readdir(directory)) {
            const std::size_t length = std::strlen(entry->d_name);
            if (length >= MAX_PATH) continue;  // no room for it, as on the original system
            if (!handle->seen.insert(entry->d_name).second) continue;
            std::memcpy(data->cFileName, entry->d_name, length + 1);
            data->dwFileAttributes = EntryAttributes(directory, entry);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL FindClose(HANDLE handle) {
    if (!handle) return FALSE;
    for (DIR* directory : handle->directories) closedir(directory);
    delete handle;
    return TRUE;
}
