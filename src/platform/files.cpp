// Game paths on this system: '\' becomes '/', and relative paths that are
// read come from the data directory.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/data_arrival.h"

#ifndef QUILLORY_INSTALLED_DATA
#define QUILLORY_INSTALLED_DATA "/usr/local/share/quillory"
#endif

struct FindHandle {
    DIR* directory;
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

std::string ToSystemPath(const char* path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

bool ForWriting(const char* mode) {
    return std::strpbrk(mode, "wa+") != nullptr;
}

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
    if (!forWriting && !result.empty() && result[0] != '/') {
        const std::string base = DataDirectory();
        if (!base.empty()) result = base + "/" + (result.rfind("./", 0) == 0 ? result.substr(2) : result);
    }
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

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
    if (!pattern || !data) return INVALID_HANDLE_VALUE;
    // The pattern is a directory followed by "\*.*" or "/*": every entry matches.
    std::string directory = ToSystemPath(pattern);
    const std::size_t slash = directory.find_last_of('/');
    directory = slash == std::string::npos ? std::string(".") : directory.substr(0, slash);
    if (directory.empty()) directory = "/";
    char resolved[4096];
    if (!ResolveGamePath(directory.c_str(), false, resolved, sizeof resolved))
        return INVALID_HANDLE_VALUE;
    DIR* dir = opendir(resolved);
    if (!dir) return INVALID_HANDLE_VALUE;
    auto* handle = new FindHandle{dir};
    if (!FindNextFileA(handle, data)) {
        FindClose(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
    if (!handle || !data) return FALSE;
    while (dirent* entry = readdir(handle->directory)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length >= MAX_PATH) continue;  // no room for it, as on the original system
        std::memcpy(data->cFileName, entry->d_name, length + 1);
        data->dwFileAttributes = EntryAttributes(handle->directory, entry);
        return TRUE;
    }
    return FALSE;
}

BOOL FindClose(HANDLE handle) {
    if (!handle) return FALSE;
    closedir(handle->directory);
    delete handle;
    return TRUE;
}
