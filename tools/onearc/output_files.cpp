/*
 * Writes files below a directory that is held open as a descriptor, so later work does not look up
 * its path again. Descend walks down one part at a time from a copy of that descriptor, making
 * directories that are missing. Replace fills a temporary file beside the final one and renames it
 * into place, so the old file stays whole until the new one is complete. Failures come back as a
 * closed object, -1 or false, with the reason in problem.
 */
#include "output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::string Problem(const fs::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

// Opens part of parent as a directory, never through a link.
int OpenSubdirectory(int parent, const std::string& part) {
    int fd = openat(parent, part.c_str(), DirectoryFlags | O_NOFOLLOW);
    if (fd >= 0 || errno != ENOENT) return fd;
    // EEXIST is accepted because another process may have made the directory since the first
    // attempt; the second open still refuses a link.
    if (mkdirat(parent, part.c_str(), 0777) != 0 && errno != EEXIST) return -1;
    return openat(parent, part.c_str(), DirectoryFlags | O_NOFOLLOW);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped, and a
        // call interrupted by a signal is repeated.
        ssize_t done = write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= std::size_t(done);
    }
    return true;
}

std::string RandomSuffix() {
    static std::mt19937 generator{std::random_device{}()};
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The bounds are inclusive and sizeof counts the terminating zero: 37 - 2 = 35 is the last
    // letter's index.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix.push_back(letters[pick(generator)]);
    return suffix;
}

}  // namespace

// The source is left with -1, so that its destructor does not close the descriptor that moved
// here.
OutputDirectory::OutputDirectory(OutputDirectory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

OutputDirectory& OutputDirectory::operator=(OutputDirectory&& other) noexcept {
    // The old descriptor passes to other, whose destructor closes it.
    std::swap(fd_, other.fd_);
    std::swap(path_, other.path_);
    return *this;
}

OutputDirectory::~OutputDirectory() {
    if (fd_ >= 0) close(fd_);
}

OutputDirectory OutputDirectory::Open(const fs::path& path, std::string& problem) {
    // Links are followed here, unlike in Descend, so the starting directory may itself be a link.
    int fd = open(path.empty() ? "." : path.c_str(), DirectoryFlags);
    if (fd < 0)
        problem = errno == ENOENT || errno == ENOTDIR ? path.string() + ": not a directory"
                                                      : Problem(path, errno);
    return OutputDirectory(fd, path);
}

OutputDirectory OutputDirectory::Descend(const fs::path& relative, std::string& problem) const {
    // A duplicate gives the walk a descriptor of its own to close. An empty relative path returns
    // just this copy.
    OutputDirectory at(fcntl(fd_, F_DUPFD_CLOEXEC, 0), path_);
    if (!at.IsOpen()) problem = Problem(path_, errno);
    for (auto part = relative.begin(); at.IsOpen() && part != relative.end(); ++part) {
        at.path_ /= *part;
        int fd = OpenSubdirectory(at.fd_, part->string());
        if (fd < 0) {
            problem = errno == ELOOP     ? at.path_.string() + ": is a link, not followed"
                      : errno == ENOTDIR ? at.path_.string() + ": not a directory"
                                         : Problem(at.path_, errno);
            return OutputDirectory();
        }
        // The parent's descriptor is closed here, once the child is open.
        at = OutputDirectory(fd, at.path_);
    }
    return at;
}

bool OutputDirectory::IsLink(const std::string& name) const {
    struct stat status;
    return fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

// A new file of a fresh name: O_EXCL and O_NOFOLLOW make sure that nothing
// planted under that name, a link least of all, is opened instead.
int OutputDirectory::CreateTemporary(std::string& name, std::string& problem) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".onearc-" + RandomSuffix();
        int fd =
            openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already in use is worth another attempt; other errors end the search at
        // once.
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) problem = Problem(path_ / name, errno);
            return fd;
        }
    }
    problem = path_.string() + ": no temporary file could be made";
    return -1;
}

bool OutputDirectory::Replace(const std::string& name, const std::uint8_t* data, std::size_t size,
                              std::string& problem) const {
    std::string temporary;
    int fd = CreateTemporary(temporary, problem);
    if (fd < 0) return false;
    bool written = WriteAll(fd, data, size);
    // Saved at once, because close may overwrite errno. A failing close also counts as a failed
    // write, since some errors show up only then.
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // Both names are in the same directory, so the rename replaces an existing file in one step.
    if (written && renameat(fd_, temporary.c_str(), fd_, name.c_str()) == 0) return true;
    if (written) error = errno;
    problem = Problem(path_ / name, error);
    unlinkat(fd_, temporary.c_str(), 0);
    return false;
}
