// Small WAV files and a module for the sound targets' seeds.
#include "audio/audio_fixtures.h"
#include "seeds.h"

void SeedSounds() {
    Seed("wav", "stereo.wav", ConstantWave(1000, 64));
    Seed("wav", "tone-8bit.wav", Wave(1, 11025, 8, Bytes(300, 0x90)));
    Seed("wav", "tone-22050.wav", ToneWave(22050, 500, 20, 8000));
    // Rates and lengths the converter may turn into nothing at all.
    Seed("wav", "one-frame-109636.wav", Wave(1, 109636, 16, Bytes{0x10, 0x20}));
    Seed("wav", "100hz.wav", Wave(1, 100, 16, Bytes(40, 0x11)));
    Seed("wav", "200000hz-stereo.wav", Wave(2, 200000, 16, Bytes(12, 0x22)));
    Seed("wav", "short-format.wav",
         Riff({Chunk("fmt ", FormatBody(1, 8000, 8, 14)), Chunk("data", Bytes(9, 0x80))}));
    Seed("wav", "odd-chunk.wav",
         Riff({Chunk("LIST", Bytes(3, 1)), Chunk("fmt ", FormatBody(2, 44100, 16, 18)),
               Chunk("data", 1000, Bytes(16, 3))}));
    Seed("mod", "tiny.mod", TinyModule("seed"));
}
