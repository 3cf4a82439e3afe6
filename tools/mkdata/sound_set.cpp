/*
 * Pairs each output file name with its finished bytes. Effects are synthesised as floats and
 * encoded as WAV at one common sample rate, songs are composed and encoded as modules, and all of
 * it stays in memory for the caller.
 */
#include "sound_set.h"

#include "mod_writer.h"
#include "music_songs.h"
#include "sound_effects.h"
#include "wav_writer.h"

std::vector<NamedFile> MakeSoundEffects() {
    return {
        {"CLICK.WAV", EncodeWave16(SynthClick(), EffectSampleRate)},
        {"MONSTER.WAV", EncodeWave16(SynthMonster(), EffectSampleRate)},
        {"GEFUELLT.WAV", EncodeWave16(SynthFilled(), EffectSampleRate)},
        {"LOS.WAV", EncodeWave16(SynthGo(), EffectSampleRate)},
        {"TOT.WAV", EncodeWave16(SynthDead(), EffectSampleRate)},
        {"LEBEN.WAV", EncodeWave16(SynthLife(), EffectSampleRate)},
    };
}

std::vector<NamedFile> MakeMusic() {
    return {
        {"TITEL.MOD", EncodeModule(MakeTitleSong())},
        {"SPIEL.MOD", EncodeModule(MakeGameSong())},
    };
}
