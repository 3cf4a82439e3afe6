// Our stand-in for the module-player library: the ten A... operations the
// game calls, played by libxmp through the mixer. One module plays at a
// time, in the background and looping, until it is stopped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win_types.h"

// Results: 0 is success.
constexpr UINT AUDIO_ERROR_NONE = 0;
constexpr UINT AUDIO_ERROR_INVALPARAM = 1;
constexpr UINT AUDIO_ERROR_NODEVICE = 2;
constexpr UINT AUDIO_ERROR_NOTOPEN = 3;
constexpr UINT AUDIO_ERROR_FILEOPEN = 4;
constexpr UINT AUDIO_ERROR_BADFILE = 5;
constexpr UINT AUDIO_ERROR_NOMEMORY = 6;
constexpr UINT AUDIO_ERROR_PLAYER = 7;

constexpr DWORD AUDIO_DEVICE_MAPPER = 0xFFFF;
constexpr WORD AUDIO_FORMAT_16BITS = 0x0001;
constexpr WORD AUDIO_FORMAT_STEREO = 0x0100;

// The output the game asks for. We always play 16-bit stereo at 44100 Hz.
struct AUDIOINFO {
    DWORD nDeviceId;
    WORD wFormat;
    WORD nSampleRate;
};
static_assert(sizeof(AUDIOINFO) == 8, "the output record is 8 bytes");

struct ModuleSong;  // the library's own state of one loaded module

// A loaded module. The game reads the channel count at byte offset 38.
struct AUDIOMODULE {
    char szModuleName[32];
    WORD wFlags;
    WORD nOrders;
    WORD nRestart;
    WORD nTracks;  // channels: the voices to open
    WORD nPatterns;
    WORD nInstruments;
    WORD nTempo;
    WORD nBPM;
    DWORD nDurationMs;  // playing time of one pass, before it loops
    ModuleSong* song;
};
static_assert(offsetof(AUDIOMODULE, nTracks) == 38, "channel count at byte offset 38");
using LPAUDIOMODULE = AUDIOMODULE*;

constexpr UINT AUDIO_MAX_VOICES = 32;
constexpr UINT AUDIO_MAX_VOLUME = 64;

UINT AInitialize();
// Opens the output; when there is no device the player still works, but
// nothing is heard, and the result says so.
UINT AOpenAudio(const AUDIOINFO* info);
UINT AOpenVoices(UINT voices);
constexpr DWORD AUDIO_TO_FILE_END = 0xFFFFFFFF;

// Reads the module from path, starting offset bytes into the file and
// reading at most length bytes (an archive member ends where the next begins).
UINT ALoadModuleFile(const char* path, LPAUDIOMODULE* module, DWORD offset,
                     DWORD length = AUDIO_TO_FILE_END);
UINT APlayModule(LPAUDIOMODULE module);
// 0 (silent) to 64 (full).
UINT ASetModuleVolume(UINT volume);
UINT AStopModule();
// Ours beyond the library's ten: the music's tempo, 1 to AUDIO_MAX_SPEED
// times its own, at its own pitch (a watched game fast-forwarded). Like the
// volume it holds for every module played until it is changed.
constexpr UINT AUDIO_MAX_SPEED = 8;
UINT ASetModuleSpeed(UINT times);
UINT AFreeModuleFile(LPAUDIOMODULE module);
UINT ACloseVoices();
UINT ACloseAudio();

// For tests: whether AOpenAudio is in effect, the voices opened and the
// music's speed.
bool AudioOpened();
UINT OpenedVoices();
UINT ModuleSpeed();
