#include "sound_set.h"

#include <cmath>

#include "mod_writer.h"
#include "sound_effects.h"
#include "wav_writer.h"

std::vector<NamedFile> MakeSoundEffects()
{
    return {
        {"CLICK.WAV", EncodeWave16(SynthClick(), EffectSampleRate)},
        {"MONSTER.WAV", EncodeWave16(SynthMonster(), EffectSampleRate)},
        {"GEFUELLT.WAV", EncodeWave16(SynthFilled(), EffectSampleRate)},
        {"LOS.WAV", EncodeWave16(SynthGo(), EffectSampleRate)},
        {"TOT.WAV", EncodeWave16(SynthDead(), EffectSampleRate)},
        {"LEBEN.WAV", EncodeWave16(SynthLife(), EffectSampleRate)},
    };
}

namespace {

// A plain looped sine and a slow walk over a few chords: a first draft.
ModSong DraftSong(const char* title, int tempo)
{
    ModSong song;
    song.title = title;
    ModSample sine;
    sine.name = "sine";
    for (int i = 0; i < 64; ++i)
        sine.data.push_back(static_cast<std::int8_t>(std::lround(90.0 * std::sin(6.283185307 * i / 64.0))));
    sine.volume = 40;
    sine.loopLength = 64;
    song.samples.push_back(sine);
    static const int Roots[] = {9, 5, 0, 7};
    for (int p = 0; p < 4; ++p) {
        ModPattern pattern{};
        for (int row = 0; row < ModRows; row += 4) {
            pattern[row][0] = {Roots[p] + 12, 1, 0, 0};
            pattern[row][1] = {Roots[p] + 16 + (row / 4) % 3, 1, 0, 0};
        }
        song.patterns.push_back(pattern);
    }
    song.patterns[0][0][3] = {-1, 0, 0xF, tempo};
    song.orders = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
    return song;
}

} // namespace

std::vector<NamedFile> MakeMusic()
{
    return {
        {"TITEL.MOD", EncodeModule(DraftSong("Quillory title", 100))},
        {"SPIEL.MOD", EncodeModule(DraftSong("Quillory game", 130))},
    };
}
