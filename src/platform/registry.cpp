// Registry keys are directories under the user's configuration directory;
// values are files, each replaced whole (see ReplaceFile).
#include "platform/registry.h"

#include "platform/user_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct RegistryKey {
    std::string directory;                // empty for the roots
    std::unique_ptr<DirectoryLock> lock;  // held from RegLockKey to RegCloseKey
};

namespace {

RegistryKey localMachine;
RegistryKey currentUser;

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    return HomeDirectory() + "/.config";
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

// A value's bytes are read up to this size; a longer one is too large for any buffer.
constexpr std::size_t ValueLimit = 1u << 20;

bool ValidValueName(const char* name) {
    return name && *name && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

}  // namespace

HKEY const HKEY_LOCAL_MACHINE = &localMachine;
HKEY const HKEY_CURRENT_USER = &currentUser;

void SetRegistryWriteFault(long bytesBeforeFailure) { SetUserFileWriteFault(bytesBeforeFailure); }

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD, DWORD, HKEY* result) {
    std::string directory;
    if (!root || !result || !KeyDirectory(subKey, &directory)) return ERROR_FILE_NOT_FOUND;
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ERROR_FILE_NOT_FOUND;
    *result = new RegistryKey{directory, nullptr};
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD, const char*, DWORD, DWORD, void*,
                     HKEY* result, DWORD* disposition) {
    std::string directory;
    if (!root || !result || !KeyDirectory(subKey, &directory)) return ERROR_ACCESS_DENIED;
    struct stat info;
    const bool existed = stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!existed && !MakeDirectories(directory)) {
        ReportSaveFailure(directory, std::strerror(errno));
        return ERROR_ACCESS_DENIED;
    }
    *result = new RegistryKey{directory, nullptr};
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
    if (!key || key->directory.empty() || !ValidValueName(valueName)) return ERROR_FILE_NOT_FOUND;
    // Only a regular file is a value: a pipe or device is never waited for.
    std::vector<BYTE> bytes;
    std::uint64_t fileSize = 0;
    if (!ReadUserFileStart(key->directory + "/" + valueName, ValueLimit, &bytes, &fileSize))
        return ERROR_FILE_NOT_FOUND;
    if (fileSize > bytes.size())
        bytes.resize(ValueLimit + 1);  // too large: its length is all that counts
    bytes.push_back(0);                // a text value is handed out with its terminating zero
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
    if (!ReplaceFile(key->directory + "/" + valueName, data, size)) return ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

LONG RegLockKey(HKEY key) {
    if (!key || key->directory.empty()) return ERROR_ACCESS_DENIED;
    if (!key->lock) key->lock = std::make_unique<DirectoryLock>(key->directory);
    if (key->lock->Held()) return ERROR_SUCCESS;
    key->lock.reset();
    return ERROR_ACCESS_DENIED;  // another run holds the key: nothing is written
}

LONG RegKeepValueAs(HKEY key, const char* valueName, const char* copyName) {
    if (!key || key->directory.empty() || !ValidValueName(valueName) || !ValidValueName(copyName))
        return ERROR_ACCESS_DENIED;
    const std::string base = key->directory + "/";
    return KeepAside(base + valueName, base + copyName) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegCloseKey(HKEY key) {
    if (key && key != HKEY_LOCAL_MACHINE && key != HKEY_CURRENT_USER) delete key;
    return ERROR_SUCCESS;
}
