#include "platform/user_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/backend.h"
#include "platform/user_storage.h"

namespace {

long writeFault = -1;
UserFileHook beforeReplaceHook = nullptr;
UserFileHook lockBusyHook = nullptr;

// A file is written to ".<name>.quillory-tmp-XXXXXX" (made by mkstemp)
// first: hidden, and marked as ours, so no file a player named is taken for one.
const char* const TemporaryMarker = ".quillory-tmp-";
constexpr std::size_t TemporaryLetters = 6;
const char* const LockName = ".quillory-lock";
// A copy of a file set aside, where no second name can be made, keeps this much.
constexpr std::size_t AsideCopyLimit = 1u << 20;

std::string TemporaryPrefix(const std::string& name) { return "." + name + TemporaryMarker; }

// True for a name mkstemp made from TemporaryPrefix(name) + "XXXXXX".
bool IsTemporaryName(const char* entry, const std::string& name) {
    const std::string prefix = TemporaryPrefix(name);
    if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return false;
    const char* letters = entry + prefix.size();
    if (std::strlen(letters) != TemporaryLetters) return false;
    for (const char* c = letters; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

void RemoveStaleTemporaries(const std::string& directory, const std::string& name) {
    RemoveOldFilesOfOurs(
        directory, [&name](const char* entry) { return IsTemporaryName(entry, name); },
        LeftoverSeconds);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t limit = size;
    if (writeFault >= 0 && static_cast<std::size_t>(writeFault) < size) limit = writeFault;
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = write(fd, data + done, limit - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;  // nothing written and no error: no room
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (limit != size) errno = ENOSPC;  // the fault a test asked for stands for a full disk
    return limit == size;
}

// Opens a regular file for reading without waiting: a pipe or device
// named like one of the player's files would block the open or the reads.
int OpenRegularFile(const std::string& path, std::uint64_t* size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    *size = static_cast<std::uint64_t>(info.st_size);
    return fd;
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
    UserFilesUpdate update;
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = path.find('/', slash + 1);
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) errno = ENOTDIR;
    return S_ISDIR(info.st_mode);
}

void ReportSaveFailure(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "quillory: could not save %s: %s\n", path.c_str(), why.c_str());
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size() || (!data && size)) return false;
    const std::string directory = path.substr(0, slash), name = path.substr(slash + 1);
    UserFilesUpdate update;
    RemoveStaleTemporaries(directory, name);
    if (beforeReplaceHook) beforeReplaceHook(path);
    std::string temporary = directory + "/" + TemporaryPrefix(name) + "XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        ReportSaveFailure(path, std::strerror(errno));
        return false;
    }
    int error = WriteAndCloseFile(fd, data, size);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) {
        if (update.End()) return true;
        ReportSaveFailure(path, "the player's storage did not keep it");
        return false;
    }
    unlink(temporary.c_str());
    ReportSaveFailure(path, std::strerror(error));
    return false;
}

void RemoveOldFilesOfOurs(const std::string& directory,
                          const std::function<bool(const char* name)>& ours,
                          long olderThanSeconds) {
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        struct stat info;
        if (ours(entry->d_name) &&
            fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_mtime < now - olderThanSeconds)
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

bool IsOwnDirectory(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsOwnFile(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

int CreatePlayerFile(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int WriteAndCloseFile(int fd, const void* data, std::size_t size) {
    int error = 0;
    if (!WriteAll(fd, static_cast<const std::uint8_t*>(data), size) || fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

bool KeepAside(const std::string& path, const std::string& aside) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return false;
    UserFilesUpdate update;
    if (lstat(aside.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(aside.c_str());
    // A second name needs no room on a full disk.
    if (link(path.c_str(), aside.c_str()) == 0) return update.End();
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    return ReadUserFileStart(path, AsideCopyLimit, &bytes, &size) &&
           ReplaceFile(aside, bytes.data(), bytes.size());
}

bool ReadUserFileStart(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>* out,
                       std::uint64_t* size) {
    const int fd = OpenRegularFile(path, size);
    if (fd < 0) return false;
    // A file that grows meanwhile is read no further than its size at open.
    out->assign(static_cast<std::size_t>(*size < maxSize ? *size : maxSize), 0);
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < out->size()) {
        const ssize_t n = read(fd, out->data() + done, out->size() - done);
        ok = n > 0 || (n < 0 && errno == EINTR);
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    close(fd);
    return ok;
}

bool ReadUserFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>* out) {
    std::uint64_t size = 0;
    return ReadUserFileStart(path, maxSize, out, &size) && size <= maxSize;
}

namespace {

// Takes the lock on fd, waiting for another run at most until the deadline
// while the window keeps being answered. True once held, or where the file
// system has no locks at all (said on standard error: the work goes on).
bool TakeLock(int fd, const std::string& path, std::chrono::steady_clock::time_point deadline) {
    bool told = false;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            std::fprintf(stderr, "quillory: %s cannot be locked (%s): saving without a lock\n",
                         path.c_str(), std::strerror(errno));
            return true;
        }
        if (!told && lockBusyHook) lockBusyHook(path);
        told = true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        BackendWaitForEvent(10);
        // Input may end a wait at once: a short pause all the same.
        if (std::chrono::steady_clock::now() - now < std::chrono::milliseconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

DirectoryLock::DirectoryLock(const std::string& directory, int waitMs) {
    directoryFd_ = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directoryFd_ < 0) return;  // nothing to write into either
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fileFd_ = openat(directoryFd_, LockName, O_RDWR | O_CREAT | flags, 0600);
    if (fileFd_ < 0)
        fileFd_ = openat(directoryFd_, LockName, O_RDONLY | flags);  // a directory we may not write
    struct stat info;
    if (fileFd_ >= 0 && (fstat(fileFd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fileFd_);
        fileFd_ = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    held_ = TakeLock(directoryFd_, directory, deadline) &&
            (fileFd_ < 0 || TakeLock(fileFd_, directory + "/" + LockName, deadline));
    if (!held_ && waitMs > 0)
        std::fprintf(stderr, "quillory: another run of the game held %s for over %d s\n",
                     directory.c_str(), waitMs / 1000);
}

DirectoryLock::~DirectoryLock() {
    // Closing the last descriptor ends each lock.
    if (fileFd_ >= 0) close(fileFd_);
    if (directoryFd_ >= 0) close(directoryFd_);
}

void SetUserFileWriteFault(long bytesBeforeFailure) { writeFault = bytesBeforeFailure; }

void SetUserFileHooks(UserFileHook beforeReplace, UserFileHook lockBusy) {
    beforeReplaceHook = beforeReplace;
    lockBusyHook = lockBusy;
}
