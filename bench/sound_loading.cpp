// The six sound effects from the audio archive: loading them, as the game
// does before its first title picture, and mixing them all at once. The
// mix reports a hash of one second of its output, so that two builds can
// be shown to sound the same.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "audio/sound_effects.h"
#include "platform/headless/headless.h"
#include "platform/mixer.h"

namespace {

IDirectSoundBuffer** const kBuffers[] = {&ClickBuffer, &MonsterBuffer, &FilledBuffer,
                                         &GoBuffer,    &DeadBuffer,    &LifeBuffer};

bool LoadAll() {
    if (!InitSoundEffects()) return false;
    for (IDirectSoundBuffer** buffer : kBuffers) {
        if (*buffer == nullptr) return false;
    }
    return true;
}

void InDataSet() {
    if (chdir(QUILLORY_DATA_DIR) != 0) std::perror("chdir");
    headless::Reset();
}

void BM_LoadSoundEffects(benchmark::State& state) {
    InDataSet();
    for (auto _ : state) {
        if (!LoadAll()) {
            state.SkipWithError("effects not in the data set");
            break;
        }
        ReleaseSoundEffects();
    }
}
BENCHMARK(BM_LoadSoundEffects)->Unit(benchmark::kMillisecond);

// One second as the device takes it, in pieces of 1024 frames: all six
// from their start, the first looping from the middle of its length.
std::vector<std::int16_t> MixOneSecond() {
    for (IDirectSoundBuffer** buffer : kBuffers) {
        (*buffer)->SetCurrentPosition(0);
        (*buffer)->Play(0, 0, 0);
    }
    ClickBuffer->SetCurrentPosition(1001);
    ClickBuffer->Play(0, 0, DSBPLAY_LOOPING);
    std::vector<std::int16_t> out(std::size_t{MixRate} * MixChannels);
    for (int done = 0; done < MixRate; done += 1024) {
        const int frames = MixRate - done < 1024 ? MixRate - done : 1024;
        MixAudio(out.data() + std::size_t(done) * MixChannels, frames);
    }
    return out;
}

std::uint32_t Fnv1a(const std::vector<std::int16_t>& samples) {
    std::uint32_t hash = 2166136261u;
    for (std::int16_t sample : samples) {
        const auto bits = static_cast<std::uint16_t>(sample);
        hash = (hash ^ (bits & 0xFF)) * 16777619u;
        hash = (hash ^ (bits >> 8)) * 16777619u;
    }
    return hash;
}

void BM_MixAllEffects(benchmark::State& state) {
    InDataSet();
    if (!LoadAll()) {
        state.SkipWithError("effects not in the data set");
        return;
    }
    std::uint32_t hash = 0;
    for (auto _ : state) hash = Fnv1a(MixOneSecond());
    char label[32];
    std::snprintf(label, sizeof label, "output hash %08x", static_cast<unsigned>(hash));
    state.SetLabel(label);
    ReleaseSoundEffects();
}
BENCHMARK(BM_MixAllEffects)->Unit(benchmark::kMillisecond);

}  // namespace
