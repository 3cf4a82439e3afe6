// Registry keys are directories under the user's configuration directory;
// values are files. A value is replaced whole: written to a temporary file,
// flushed, then renamed over the old one.
#include "platform/registry.h"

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
#include <string>
#include <vector>

struct RegistryKey {
    std::string directory;  // empty for the roots
};

namespace {

RegistryKey localMachine;
RegistryKey currentUser;
long writeFault = -1;

// A value is written to "<value>.XXXXXX" (made by mkstemp) first.
const char* const TemporarySuffix = ".XXXXXX";
// Older than this, such a file is no save under way in another run.
constexpr time_t StaleSeconds = 60;

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config";
}

// "SOFTWARE\Vendor\Product" -> "<config>/Vendor/Product". Components are
// plain names: nothing in a key can lead outside the configuration directory.
bool KeyDirectory(const char* subKey, std::string* directory) {
    if (!subKey) return false;
    std::string path = subKey;
    const std::string prefix = "software\\";
    if (path.size() >= prefix.size() &&
        strncasecmp(path.c_str(), prefix.c_str(), prefix.size()) == 0)
        path = path.substr(prefix.size());
    std::string result = ConfigHome();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
            return false;
        result += "/" + part;
        start = end + 1;
    }
    *directory = result;
    return true;
}

bool ValidValueName(const char* name) {
    return name && *name && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

// True for a name mkstemp made from value + TemporarySuffix.
bool IsTemporaryName(const char* name, const char* valueName) {
    const std::size_t length = std::strlen(valueName);
    if (std::strncmp(name, valueName, length) != 0 || name[length] != '.') return false;
    const char* letters = name + length + 1;
    if (std::strlen(letters) != std::strlen(TemporarySuffix) - 1) return false;
    for (const char* c = letters; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// A save killed between making its temporary file and the rename leaves the
// file behind; the next save of the value removes it. Only regular files
// are removed, looked at without following links.
void RemoveStaleTemporaries(const std::string& directory, const char* valueName) {
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        struct stat info;
        if (IsTemporaryName(entry->d_name, valueName) &&
            fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_mtime < now - StaleSeconds)
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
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

bool WriteAll(int fd, const BYTE* data, std::size_t size) {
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

HKEY const HKEY_LOCAL_MACHINE = &localMachine;
HKEY const HKEY_CURRENT_USER = &currentUser;

void SetRegistryWriteFault(long bytesBeforeFailure) { writeFault = bytesBeforeFailure; }

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD, DWORD, HKEY* result) {
    std::string directory;
    if (!root || !result || !KeyDirectory(subKey, &directory)) return ERROR_FILE_NOT_FOUND;
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ERROR_FILE_NOT_FOUND;
    *result = new RegistryKey{directory};
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD, const char*, DWORD, DWORD, void*,
                     HKEY* result, DWORD* disposition) {
    std::string directory;
    if (!root || !result || !KeyDirectory(subKey, &directory)) return ERROR_ACCESS_DENIED;
    struct stat info;
    const bool existed = stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!existed && !MakeDirectories(directory)) return ERROR_ACCESS_DENIED;
    *result = new RegistryKey{directory};
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
    if (!key || key->directory.empty() || !ValidValueName(valueName)) return ERROR_FILE_NOT_FOUND;
    std::FILE* file = std::fopen((key->directory + "/" + valueName).c_str(), "rb");
    if (!file) return ERROR_FILE_NOT_FOUND;
    std::vector<BYTE> bytes;
    BYTE chunk[256];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0 && bytes.size() < (1u << 20))
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    bytes.push_back(0);  // a text value is handed out with its terminating zero
    if (type) *type = REG_SZ;
    if (!dataSize) return data ? ERROR_MORE_DATA : ERROR_SUCCESS;
    const DWORD available = *dataSize;
    *dataSize = static_cast<DWORD>(bytes.size());
    if (!data) return ERROR_SUCCESS;
    if (available < bytes.size()) return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD, const BYTE* data,
                    DWORD dataSize) {
    if (!key || key->directory.empty() || !ValidValueName(valueName) || (!data && dataSize))
        return ERROR_ACCESS_DENIED;
    // The file holds the text; its terminating zero is not stored.
    std::size_t size = dataSize;
    while (size > 0 && data[size - 1] == 0) --size;
    RemoveStaleTemporaries(key->directory, valueName);
    const std::string target = key->directory + "/" + valueName;
    std::string temporary = target + TemporarySuffix;
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return ERROR_WRITE_FAULT;
    const bool written = WriteAll(fd, data, size) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (key && key != HKEY_LOCAL_MACHINE && key != HKEY_CURRENT_USER) delete key;
    return ERROR_SUCCESS;
}
