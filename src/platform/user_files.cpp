#include "platform/user_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long writeFault = -1;

// A file is written to "<name>.XXXXXX" (made by mkstemp) first.
const char* const TemporarySuffix = ".XXXXXX";
// Older than this, such a file is no save under way in another run.
constexpr time_t StaleSeconds = 60;

// True for a name mkstemp made from name + TemporarySuffix.
bool IsTemporaryName(const char* entry, const std::string& name) {
    if (std::strncmp(entry, name.c_str(), name.size()) != 0 || entry[name.size()] != '.')
        return false;
    const char* letters = entry + name.size() + 1;
    if (std::strlen(letters) != std::strlen(TemporarySuffix) - 1) return false;
    for (const char* c = letters; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// Only regular files are removed, looked at without following links.
void RemoveStaleTemporaries(const std::string& directory, const std::string& name) {
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        struct stat info;
        if (IsTemporaryName(entry->d_name, name) &&
            fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_mtime < now - StaleSeconds)
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t limit = size;
    if (writeFault >= 0 && static_cast<std::size_t>(writeFault) < size) limit = writeFault;
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = write(fd, data + done, limit - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return limit == size;
}

}  // namespace

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    return home;
}

std::string GameUserDirectory(const char* variable, const char* fallback) {
    const char* base = std::getenv(variable);
    if (base && base[0] == '/') return std::string(base) + "/quillory";
    return HomeDirectory() + "/" + fallback + "/quillory";
}

bool MakeDirectories(const std::string& path) {
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = path.find('/', slash + 1);
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size() || (!data && size)) return false;
    RemoveStaleTemporaries(path.substr(0, slash), path.substr(slash + 1));
    std::string temporary = path + TemporarySuffix;
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    const bool written =
        WriteAll(fd, static_cast<const std::uint8_t*>(data), size) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadUserFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>* out) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              static_cast<std::uint64_t>(info.st_size) <= maxSize;
    if (ok) {
        out->assign(static_cast<std::size_t>(info.st_size), 0);
        std::size_t done = 0;
        while (ok && done < out->size()) {
            const ssize_t n = read(fd, out->data() + done, out->size() - done);
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        // A file that grew meanwhile is read no further than its size at open.
    }
    close(fd);
    return ok;
}

void SetUserFileWriteFault(long bytesBeforeFailure) { writeFault = bytesBeforeFailure; }
