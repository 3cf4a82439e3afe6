// Files the game keeps for its player outside the data set (options,
// journals, records): where they live and how they are written and read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user_storage.h"

// "$<variable>/quillory" when the variable holds an absolute path, else
// "$HOME/<fallback>/quillory" (the XDG base directory rules), e.g.
// GameUserDirectory("XDG_STATE_HOME", ".local/state").
std::string GameUserDirectory(const char* variable, const char* fallback);
// The user's home directory (HOME, else the password database, else /tmp).
std::string HomeDirectory();

// Makes the directory and its missing parents (mode 0700). False with errno
// set (ENOTDIR when something else stands where a directory should be).
bool MakeDirectories(const std::string& path);

// Replaces path whole or not at all: written to a hidden temporary file
// beside it (".<name>.quillory-tmp-XXXXXX"), flushed, then renamed over it.
// Such temporaries a killed save left behind (older than a minute) are
// removed first; no other file is. A failure is told on standard error.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);

// Creates a new file of the player's, readable by the player alone (0600),
// never over a name that exists and never through a link: its descriptor for
// writing, or -1 with errno set (EEXIST when the name is taken).
int CreatePlayerFile(const std::string& path);

// Writes all the bytes to fd, flushes them to the disk and closes it: 0, or
// the error (a full disk may show only at the flush or the close).
int WriteAndCloseFile(int fd, const void* data, std::size_t size);

// Keeps the file at path also as aside (replacing an older one): a second
// name for the same bytes, or a copy where the file system has no such names.
bool KeepAside(const std::string& path, const std::string& aside);

// One line on standard error: the file that could not be saved, and why.
void ReportSaveFailure(const std::string& path, const std::string& why);

// Older than this, a file of ours that no name or line points to is no other
// run's work under way but what a killed run left behind.
constexpr long LeftoverSeconds = 60;

// Removes the regular files of a directory that the predicate calls ours and
// that are older than the given seconds (what killed runs left behind),
// looked at without following links; nothing else is ever removed.
void RemoveOldFilesOfOurs(const std::string& directory,
                          const std::function<bool(const char* name)>& ours, long olderThanSeconds);

// True for a directory that is no link to one elsewhere.
bool IsOwnDirectory(const std::string& path);
// True for a regular file that is no link (a link is no file of the game's).
bool IsOwnFile(const std::string& path);
// True for a symbolic link, whether it points anywhere or not.
bool IsLink(const std::string& path);

// Reads a regular file of at most maxSize bytes. False for anything else
// (missing, a directory, pipe or device, too large, unreadable). A pipe or
// device is never waited for.
bool ReadUserFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>* out);
// Reads at most the first maxSize bytes of a regular file; *size is the
// whole file's size.
bool ReadUserFileStart(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>* out,
                       std::uint64_t* size);

// An advisory lock (flock) on a directory, held while it lives: every run of
// the game takes it around reading, changing and writing back a shared file,
// so that no run writes over what another just saved. The directory itself
// is locked (nothing put in it can stand in for the lock), and its
// ".quillory-lock" file too where that is a regular file, as earlier
// versions of the game lock it. A lock another run holds is waited for at
// most LockWaitMs, answering the window meanwhile; then Held() is false and
// the caller saves nothing.
// How long a lock another run holds is waited for.
constexpr int LockWaitMs = 2000;

class DirectoryLock {
public:
    // waitMs: how long another run's lock is waited for (0: not at all, and
    // then without a word).
    explicit DirectoryLock(const std::string& directory, int waitMs = LockWaitMs);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    // False when another run held the lock for too long (told on standard error).
    bool Held() const { return held_; }

private:
    UserFilesUpdate update_;  // where the files are shared beyond the disk
    int directoryFd_ = -1;
    int fileFd_ = -1;
    bool held_ = true;
};

// Tests: every ReplaceFile writes only this many bytes and then fails
// (-1: no fault).
void SetUserFileWriteFault(long bytesBeforeFailure);
// Tests: called before a file is replaced (with its path), and when a
// DirectoryLock has to wait for another process; null for none.
using UserFileHook = void (*)(const std::string& path);
void SetUserFileHooks(UserFileHook beforeReplace, UserFileHook lockBusy);
