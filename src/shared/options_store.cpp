#include "shared/options_store.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/registry.h"
#include "shared/options_state.h"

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

struct OptionNumbers {
    std::uint8_t music = 0, effects = 0, slow = 0;
    std::int32_t level = 0;
};

// Parses up to four numbers; fields after the first that is not a number keep 0.
OptionNumbers ParseOptions(const char* text) {
    long long numbers[4] = {0, 0, 0, 0};
    for (long long& number : numbers)
        if (!ReadNumber(text, &number)) break;
    return {LoadedFlag(numbers[0], 1), LoadedFlag(numbers[1], 255), LoadedFlag(numbers[2], 255),
            static_cast<std::int32_t>(numbers[3])};
}

// The flags as this run last read or wrote them: a flag that differs now was
// changed in this run, one that does not may have been changed by another run.
OptionNumbers known;

OptionNumbers Current() { return {MusicOff, SoundEffectsOff, SlowGraphics, HighestLevel}; }

// Reads the stored value into *stored. A value longer than the buffer is
// not read (false, *tooLong set).
bool QueryOptions(HKEY key, OptionNumbers* stored, bool* tooLong) {
    char buffer[kValueBufferSize + 1] = {};
    DWORD size = kValueBufferSize;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(key, "Options", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    *tooLong = result == ERROR_MORE_DATA;
    if (result != ERROR_SUCCESS) return false;
    *stored = ParseOptions(buffer);
    return true;
}

// What this run saves when another may have saved meanwhile: the highest
// level reached in any run, and for each flag the newer change (this run's
// when it changed the flag since it last read or wrote it, else the stored one).
OptionNumbers Merged(const OptionNumbers& stored) {
    const OptionNumbers now = Current();
    auto newer = [](std::uint8_t mine, std::uint8_t knownHere, std::uint8_t theirs) {
        return mine != knownHere ? mine : theirs;
    };
    return {newer(now.music, known.music, stored.music),
            newer(now.effects, known.effects, stored.effects),
            newer(now.slow, known.slow, stored.slow), std::max(now.level, stored.level)};
}

// A value too long to read is set aside before this save replaces it; while
// it cannot be, it is not replaced.
bool KeepUnreadValue(HKEY key) {
    const bool kept = RegKeepValueAs(key, "Options", "Options.damaged") == ERROR_SUCCESS;
    std::fprintf(stderr,
                 "quillory: the stored options were longer than %u bytes and were not read; %s\n",
                 static_cast<unsigned>(kValueBufferSize),
                 kept ? "they are kept as Options.damaged"
                      : "they could not be kept aside and stay as they are");
    return kept;
}

}  // namespace

void LoadOptions() {
    HKEY key = nullptr;
    OptionNumbers stored;
    bool tooLong = false;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, OptionsKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        if (QueryOptions(key, &stored, &tooLong)) {
            MusicOff = stored.music;
            SoundEffectsOff = stored.effects;
            SlowGraphics = stored.slow;
            HighestLevel = stored.level;
        }
        RegCloseKey(key);
    }
    known = Current();
}

// Read, merged and written under the key's lock, so that two runs saving at
// once each keep the other's change.
void SaveOptions() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, OptionsKey, 0, "Quillory", REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return;
    // Without the key's lock (another run held it too long) nothing is saved.
    if ((disposition == REG_CREATED_NEW_KEY || disposition == REG_OPENED_EXISTING_KEY) &&
        RegLockKey(key) == ERROR_SUCCESS) {
        OptionNumbers stored;
        bool tooLong = false;
        const bool read = QueryOptions(key, &stored, &tooLong);
        if (tooLong && !KeepUnreadValue(key)) {
            RegCloseKey(key);
            return;
        }
        const OptionNumbers saved = read ? Merged(stored) : Current();
        char text[64];
        std::snprintf(text, sizeof text, "%d %d %d %d", saved.music, saved.effects, saved.slow,
                      saved.level);
        if (RegSetValueExA(key, "Options", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS) {
            HighestLevel = saved.level;  // nothing but the save reads it
            known = Current();
        }
    }
    RegCloseKey(key);
}

void ResetOptions() {
    MusicOff = SoundEffectsOff = SlowGraphics = 0;
    HighestLevel = 0;
    known = OptionNumbers();
}
