#include "platform/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/user_files.h"
#include "platform/user_storage.h"

namespace {

void (*writtenHook)(const std::string&) = nullptr;

NewFileResult Failed(std::string* why, int error) {
    if (why) *why = std::strerror(error);
    return NewFileResult::Failed;
}

// True for "." + name + ".quillory-tmp-" + digits + "-" + digits.
bool IsOurTemporary(const char* entry, const std::string& name) {
    const std::string prefix = "." + name + ".quillory-tmp-";
    if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return false;
    const char* rest = entry + prefix.size();
    int dashes = 0, digits = 0;
    for (; *rest; ++rest) {
        if (*rest == '-' && digits > 0 && dashes == 0) {
            ++dashes;
            digits = 0;
        } else if (*rest >= '0' && *rest <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return dashes == 1 && digits > 0;
}

// Removes what killed runs left of a file of this name.
void RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    RemoveOldFilesOfOurs(
        directory, [&name](const char* entry) { return IsOurTemporary(entry, name); },
        LeftoverSeconds);
}

// Creates "dir/.NAME.quillory-tmp-PID-N" beside "dir/NAME": hidden, and
// marked as ours, a name no player would choose. Made with the usual
// permissions (0666 less the umask), as the file itself would be.
int CreateTemporary(const std::string& path, std::string* temporary) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem = path.substr(0, nameAt) + "." + path.substr(nameAt) + ".quillory-tmp-" +
                             std::to_string(getpid()) + "-";
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = stem + std::to_string(serial++);
        const int fd =
            open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the temporary file its name unless that name exists: a rename that
// refuses to replace, or a hard link where the file system has no such rename.
// A file system with neither (a browser's, where this process is the only
// writer) has the name looked at and taken at once.
int MoveIntoPlace(const std::string& temporary, const std::string& path) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (link(temporary.c_str(), path.c_str()) == 0) {
        unlink(temporary.c_str());
        return 0;
    }
    if (errno != EMLINK && errno != ENOSYS) return errno;
    struct stat info;
    if (lstat(path.c_str(), &info) == 0) return EEXIST;
    return std::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

NewFileResult CreateNewGameFile(const char* gamePath, const void* data, std::size_t size,
                                std::string* why) {
    char resolved[4096];
    if (!gamePath || (!data && size)) return Failed(why, EINVAL);
    if (!ResolveGamePath(gamePath, true, resolved, sizeof resolved))
        return Failed(why, ENAMETOOLONG);
    const std::string path(resolved);
    RemoveStaleTemporaries(path);
    std::string temporary;
    const int fd = CreateTemporary(path, &temporary);
    if (fd < 0) return Failed(why, errno);
    int error = WriteAndCloseFile(fd, data, size);
    if (error == 0 && writtenHook) writtenHook(temporary);
    if (error == 0) error = MoveIntoPlace(temporary, path);
    if (error == 0) {
        OfferToPlayer(path.c_str());
        return NewFileResult::Written;
    }
    unlink(temporary.c_str());
    // The name was taken while the file was written.
    return error == EEXIST ? NewFileResult::NameTaken : Failed(why, error);
}

bool GameFileNameTaken(const char* gamePath) {
    char resolved[4096];
    struct stat info;
    return gamePath && ResolveGamePath(gamePath, true, resolved, sizeof resolved) &&
           lstat(resolved, &info) == 0;
}

void SetNewFileHook(void (*written)(const std::string& temporary)) { writtenHook = written; }
