#include "app/options.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/registry.h"

std::uint8_t MusicOff = 0;
std::uint8_t SoundEffectsOff = 0;
std::uint8_t SlowGraphics = 0;
std::int32_t HighestLevel = 0;

namespace {

const char* const OptionsKey = "SOFTWARE\\Ostrevane\\Quillory";
constexpr DWORD kValueBufferSize = 80;

// Reads one "%d" field: blanks, an optional sign, digits. Out-of-range
// numbers are clamped rather than left to undefined behaviour.
bool ReadNumber(const char*& text, long long* value) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    long long number = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        if (number < 10LL * INT_MAX) number = number * 10 + (*p - '0');
    number = negative ? -number : number;
    *value = number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number;
    text = p;
    return true;
}

// A flag keeps the low 8 bits of its number, and any that are not 0 count as
// set. Set is stored as the one value the flag takes when switched, so that a
// damaged text such as "1 25" cannot leave a flag that the hot key only
// flips between two kinds of set (25 and 230).
std::uint8_t LoadedFlag(long long number, std::uint8_t set) {
    return (number & 0xFF) != 0 ? set : 0;
}

// Parses up to four numbers; fields after the first that is not a number keep 0.
void ParseOptions(const char* text) {
    long long numbers[4] = {0, 0, 0, 0};
    for (long long& number : numbers)
        if (!ReadNumber(text, &number)) break;
    MusicOff = LoadedFlag(numbers[0], 1);
    SoundEffectsOff = LoadedFlag(numbers[1], 255);
    SlowGraphics = LoadedFlag(numbers[2], 255);
    HighestLevel = static_cast<std::int32_t>(numbers[3]);
}

}  // namespace

void LoadOptions() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, OptionsKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    char buffer[kValueBufferSize + 1] = {};
    DWORD size = kValueBufferSize;
    DWORD type = 0;
    if (RegQueryValueExA(key, "Options", nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                         &size) == ERROR_SUCCESS)
        ParseOptions(buffer);
    RegCloseKey(key);
}

void SaveOptions() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, OptionsKey, 0, "Quillory", REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return;
    if (disposition == REG_CREATED_NEW_KEY || disposition == REG_OPENED_EXISTING_KEY) {
        char text[64];
        std::snprintf(text, sizeof text, "%d %d %d %d", MusicOff, SoundEffectsOff, SlowGraphics,
                      HighestLevel);
        RegSetValueExA(key, "Options", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
    }
    RegCloseKey(key);
}
