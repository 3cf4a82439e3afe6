// Short sound effects from WAV files: each read once at start-up into its
// own static sound buffer, played from the start on every trigger.
#pragma once

#include <cstdint>

#include "platform/sound.h"

// Where the parts of a WAV file lie inside the block that holds it.
struct WaveInfo {
    std::uint32_t dataSize;      // bytes of sample data
    const std::uint8_t* format;  // the "fmt " chunk body, a WAVEFORMATEX (or its 14-byte form)
    const std::uint8_t* data;    // the "data" chunk body
    std::uint32_t formatSize;    // bytes of the "fmt " body inside the block
};

extern IDirectSound* DirectSoundObject;         // the sound device, or null: no effects
extern IDirectSoundBuffer* PrimarySoundBuffer;  // created at start-up, otherwise unused
extern IDirectSoundBuffer* ClickBuffer;         // CLICK.WAV
extern IDirectSoundBuffer* MonsterBuffer;       // MONSTER.WAV (loaded, never played)
extern IDirectSoundBuffer* FilledBuffer;        // GEFUELLT.WAV
extern IDirectSoundBuffer* GoBuffer;            // LOS.WAV
extern IDirectSoundBuffer* DeadBuffer;          // TOT.WAV
extern IDirectSoundBuffer* LifeBuffer;          // LEBEN.WAV

// False only when no sound device could be created.
bool InitSoundEffects();
void ReleaseSoundEffects();
// Back to a fresh program's state: no device, no buffer, none released.
void ResetSoundEffects();

void PlayClickSound();
void PlayFilledSound();
void PlayGoSound();
void PlayDeadSound();
void PlayLifeSound();

// Reads one WAV file into a new static buffer; *buffer stays null on failure.
void LoadWaveBuffer(const char* name, IDirectSoundBuffer** buffer);
// The whole file in a block from new[] (the caller delete[]s it) with its
// parts in *info, or null (a missing file is reported in a box).
std::uint8_t* ReadWholeFile(const char* name, WaveInfo* info);
// The format block as a record; fields the block does not reach are 0.
WAVEFORMATEX ReadWaveFormat(const WaveInfo& info);
// Finds the format and sample data chunks; never looks outside the block.
bool ParseWave(const std::uint8_t* block, std::uint32_t size, WaveInfo* info);
