/*
 * Loads short WAV effects into DirectSound buffers and plays them on demand. InitSoundEffects
 * opens the device and then runs LoadWaveBuffer over the kEffects table, where ReadWholeFile
 * fetches the bytes, ParseWave finds the chunks inside them and ReadWaveFormat turns the format
 * chunk into a record for the new buffer. The file block lives only until its samples are copied.
 * An effect that could not be loaded leaves its pointer null and is silent when played, so the
 * game runs on without it.
 */
#include "audio/sound_effects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/display/display.h"
#include "engine/files/file_locator.h"
#include "platform/files.h"
#include "shared/options_state.h"

IDirectSound* DirectSoundObject = nullptr;
IDirectSoundBuffer* PrimarySoundBuffer = nullptr;
IDirectSoundBuffer* ClickBuffer = nullptr;
IDirectSoundBuffer* MonsterBuffer = nullptr;
IDirectSoundBuffer* FilledBuffer = nullptr;
IDirectSoundBuffer* GoBuffer = nullptr;
IDirectSoundBuffer* DeadBuffer = nullptr;
IDirectSoundBuffer* LifeBuffer = nullptr;

namespace {

constexpr std::uint32_t kSmallestFormat = 14;  // the basic WAVE format header
// No effect comes near this; a larger size is read only this far.
constexpr std::uint32_t kMaxEffectFile = 64u * 1024 * 1024;
constexpr DWORD kEffectFlags =
    DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// Ties a file name to the address of the global pointer it fills, so that loading, releasing and
// resetting all walk the same table.
struct Effect {
    const char* name;
    IDirectSoundBuffer** buffer;
};

// The effects in the order they are loaded and released.
const Effect kEffects[] = {
    {"CLICK.WAV", &ClickBuffer}, {"MONSTER.WAV", &MonsterBuffer}, {"GEFUELLT.WAV", &FilledBuffer},
    {"LOS.WAV", &GoBuffer},      {"TOT.WAV", &DeadBuffer},        {"LEBEN.WAV", &LifeBuffer},
};

// Builds the number from little-endian bytes one at a time, so the address needs no alignment: 24
// 08 00 00 (hex) gives 0x0824, or 2084.
std::uint32_t Read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

bool IsTag(const std::uint8_t* at, const char* tag) { return std::memcmp(at, tag, 4) == 0; }

void PlayEffect(IDirectSoundBuffer* buffer) {
    if (SoundEffectsOff != 0 || buffer == nullptr) return;
    // Each effect has a single buffer, so a trigger while it still sounds restarts it instead of
    // overlapping it.
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, 0);
}

}  // namespace

bool ParseWave(const std::uint8_t* block, std::uint32_t size, WaveInfo* info) {
    *info = WaveInfo{0, nullptr, nullptr, 0};
    // Twelve bytes hold the RIFF tag, the length and the WAVE tag; the reads below rely on them
    // being there.
    if (block == nullptr || size < 12) return false;
    if (!IsTag(block, "RIFF") || !IsTag(block + 8, "WAVE")) return false;
    // The RIFF length leaves out the first 8 bytes. The sum is 64 bits wide, as a length near the
    // 32-bit limit would otherwise wrap to a small end.
    const std::uint64_t riffEnd = 8 + std::uint64_t{Read32(block + 4)};
    std::uint64_t position = 12;
    // A chunk that begins before the RIFF end is read, even where the RIFF
    // length ends inside its header; the header must still lie in the block.
    while (position < riffEnd && position + 8 <= size) {
        const std::uint8_t* chunk = block + position;
        const std::uint32_t length = Read32(chunk + 4);
        const std::uint64_t body = position + 8;
        // A length that points past the block is cut to what the block holds.
        const std::uint64_t held = std::min<std::uint64_t>(length, size - body);
        if (IsTag(chunk, "fmt ") && info->format == nullptr) {
            if (length < kSmallestFormat || held < kSmallestFormat) return false;
            info->format = block + body;
            info->formatSize = static_cast<std::uint32_t>(held);
            // The chunks may come in either order. An empty data chunk met before the format does
            // not end the search, and a later data chunk replaces it.
            if (info->data != nullptr && info->dataSize != 0) return true;
        } else if (IsTag(chunk, "data") && (info->data == nullptr || info->dataSize == 0)) {
            info->data = block + body;
            info->dataSize = static_cast<std::uint32_t>(held);
            if (info->format != nullptr) return true;
        }
        // Chunks start at even offsets, so an odd length is followed by a pad byte: a 5-byte body
        // at 20 puts the next chunk at 26. The stated length is used, not the cut one, so a chunk
        // running past the block ends the loop.
        position = body + length + (length & 1u);
    }
    return false;
}

WAVEFORMATEX ReadWaveFormat(const WaveInfo& info) {
    WAVEFORMATEX format{};
    if (info.format == nullptr || info.formatSize < kSmallestFormat) return format;
    const std::uint8_t* at = info.format;
    format.wFormatTag = Read16(at);
    format.nChannels = Read16(at + 2);
    format.nSamplesPerSec = Read32(at + 4);
    format.nAvgBytesPerSec = Read32(at + 8);
    format.nBlockAlign = Read16(at + 12);
    // The 14-byte form stops before the bits per sample; 16 bytes add them, and 18 add cbSize as
    // well.
    if (info.formatSize >= 16) format.wBitsPerSample = Read16(at + 14);
    if (info.formatSize >= 18) format.cbSize = Read16(at + 16);
    return format;
}

// The file's name and where it was looked for, so a player knows what is missing.
std::string MissingFileText(const char* name) {
    return std::string(name) + "\n\nLooked for in the directory the game was started from:\n" +
           StartDirectory() + "\nin your own folder:\n" + PlayersFolder() +
           "\nand in the installed data directory:\n" + InstalledDataPlace();
}

std::uint8_t* ReadWholeFile(const char* name, WaveInfo* info) {
    std::FILE* file = LocateFile(name);
    if (file == nullptr) {
        ShowErrorBox(MissingFileText(name).c_str(), "Error reading file");
        return nullptr;
    }
    // LocatedSize belongs to the LocateFile call just made, so it is read before anything else can
    // look up a file.
    const std::uint32_t size = std::min(LocatedSize, kMaxEffectFile);
    auto* block = new (std::nothrow) std::uint8_t[size > 0 ? size : 1];
    const std::size_t got = block != nullptr ? std::fread(block, 1, size, file) : 0;
    std::fclose(file);
    // Just the bytes really read are parsed, so after a short read the unfilled rest of the block
    // is never looked at.
    if (block != nullptr && ParseWave(block, static_cast<std::uint32_t>(got), info)) return block;
    delete[] block;
    NoteUnreadDataFile(name);
    return nullptr;
}

// Needs an open DirectSoundObject. info points into the block, so the block is freed only after
// the samples are copied or on a failure.
void LoadWaveBuffer(const char* name, IDirectSoundBuffer** buffer) {
    WaveInfo info;
    std::uint8_t* block = ReadWholeFile(name, &info);
    if (block == nullptr) return;
    const WAVEFORMATEX format = ReadWaveFormat(info);
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), kEffectFlags, info.dataSize, 0, &format};
    if (!Succeeded(DirectSoundObject->CreateSoundBuffer(&desc, buffer, nullptr))) {
        *buffer = nullptr;
        delete[] block;
        return;
    }
    void* region1 = nullptr;
    void* region2 = nullptr;
    DWORD length1 = 0;
    DWORD length2 = 0;
    if (!Succeeded((*buffer)->Lock(0, info.dataSize, &region1, &length1, &region2, &length2, 0))) {
        (*buffer)->Release();
        *buffer = nullptr;
        delete[] block;
        return;
    }
    // Lock may hand the buffer back in two pieces: with 1000 bytes split 600 and 400, the second
    // copy starts at sample byte 600.
    std::memcpy(region1, info.data, length1);
    if (length2 != 0) std::memcpy(region2, info.data + length1, length2);
    delete[] block;
    (*buffer)->Unlock(region1, length1, region2, length2);
}

// AppWindow must exist by now, so the display is set up first. Effects that fail to load do not
// change the result.
bool InitSoundEffects() {
    if (!Succeeded(DirectSoundCreate(nullptr, &DirectSoundObject, nullptr))) {
        DirectSoundObject = nullptr;
        return false;
    }
    DirectSoundObject->SetCooperativeLevel(AppWindow, DSSCL_NORMAL);
    // DirectSound wants a primary buffer described with size 0 and no format.
    DSBUFFERDESC primary{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    DirectSoundObject->CreateSoundBuffer(&primary, &PrimarySoundBuffer, nullptr);
    for (const Effect& effect : kEffects) LoadWaveBuffer(effect.name, effect.buffer);
    return true;
}

// Buffers go before the device that made them. Every pointer is nulled, so a second call, or one
// without a device, does nothing.
void ReleaseSoundEffects() {
    for (const Effect& effect : kEffects) {
        if (*effect.buffer != nullptr) (*effect.buffer)->Release();
        *effect.buffer = nullptr;
    }
    if (PrimarySoundBuffer != nullptr) PrimarySoundBuffer->Release();
    PrimarySoundBuffer = nullptr;
    if (DirectSoundObject != nullptr) DirectSoundObject->Release();
    DirectSoundObject = nullptr;
}

// Forgets the pointers without releasing them; anything still held would leak.
void ResetSoundEffects() {
    for (const Effect& effect : kEffects) *effect.buffer = nullptr;
    PrimarySoundBuffer = nullptr;
    DirectSoundObject = nullptr;
}

void PlayClickSound() { PlayEffect(ClickBuffer); }
void PlayFilledSound() { PlayEffect(FilledBuffer); }
void PlayGoSound() { PlayEffect(GoBuffer); }
void PlayDeadSound() { PlayEffect(DeadBuffer); }
void PlayLifeSound() { PlayEffect(LifeBuffer); }
