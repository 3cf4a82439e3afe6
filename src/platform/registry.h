// The registry stand-in: a key is a directory under the user's
// configuration directory (${XDG_CONFIG_HOME:-$HOME/.config}), a value is a
// file in it holding the value's bytes. Writes go to a temporary file that
// is flushed and renamed over the old one.
#pragma once

#include "platform/win_types.h"

struct RegistryKey;
using HKEY = RegistryKey*;
extern HKEY const HKEY_LOCAL_MACHINE;
extern HKEY const HKEY_CURRENT_USER;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY* result);
LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, const char* className,
                     DWORD options, DWORD access, void* security, HKEY* result, DWORD* disposition);
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* dataSize);
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
LONG RegCloseKey(HKEY key);

// Not of the Windows API: the options are shared by every run of the game.
// RegLockKey holds an advisory lock on the key until RegCloseKey, so that a
// value read, changed and written back under it misses no other run's save.
LONG RegLockKey(HKEY key);
// Keeps a value's stored bytes also under another value name, replacing it.
LONG RegKeepValueAs(HKEY key, const char* valueName, const char* copyName);

// Tests: the next value write fails after this many bytes (negative: never).
void SetRegistryWriteFault(long bytesBeforeFailure);
