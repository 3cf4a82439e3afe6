/*
 * Synthesises the instruments as signed 8-bit samples from sums of sines and from noise. The bass,
 * pad and lead run through an attack into a loop that holds whole cycles of every partial, so the
 * jump back is seamless; the mallet and the drums are one-shots faded out at the end. Each maker
 * fills a float wave and hands it to ToModSample, which scales its peak, so only the proportions
 * between the terms matter, not their sum.
 */
#include "music_instruments.h"

#include <algorithm>
#include <cmath>

#include "synth_tools.h"

namespace {

// Twice TonalRate, one octave up. A drum played at C-2 instead would sound an octave lower and
// last twice as long.
constexpr double DrumRate = 16574.0;  // C-3 playback rate
constexpr double TonalRate = 8287.0;  // C-2 playback rate: envelope times

// Quantises to signed 8 bits, the loudest point just below full scale.
ModSample ToModSample(const char* name, int volume, std::vector<float> wave, std::size_t loopStart,
                      std::size_t loopLength) {
    // Module samples are counted in words: the crash's 23203 values become 23204.
    if (wave.size() % 2) wave.push_back(0.0f);
    NormalisePeak(wave, 0.97f);
    ModSample sample;
    sample.name = name;
    sample.volume = volume;
    sample.loopStart = loopStart;
    sample.loopLength = loopLength;
    sample.data.reserve(wave.size());
    // A peak of 0.97 becomes 123. The clamp is symmetric, so -128 does not occur.
    for (float v : wave)
        sample.data.push_back(
            static_cast<std::int8_t>(std::clamp(std::lround(v * 127.0f), -127L, 127L)));
    return sample;
}

// Gain of a two-pole low-pass at `ratio` times its cut-off.
double LowPassGain(double ratio) { return 1.0 / std::sqrt(1.0 + ratio * ratio * ratio * ratio); }

}  // namespace

ModSample MakeBass(const char* name, int volume, double brightness) {
    const int cycle = 64;
    const std::size_t attack = 2048;
    const std::size_t loop = cycle * 8;
    std::vector<float> wave(attack + loop);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // Time stands still once the attack is over, so the filter and level are constant through
        // the loop. If they went on falling, each return to the loop's start would jump back up in
        // brightness and loudness.
        const double t = std::min(i, attack) / TonalRate;
        // With brightness 0.5 the cut-off falls from 17.5 harmonics to about 3.6 at the loop.
        const double cutoff = 2.0 + 3.0 * brightness + 14.0 * std::exp(-t / 0.05);  // in harmonics
        const double level = 0.55 + 0.45 * std::exp(-t / 0.08);
        const double phase = static_cast<double>(i) / cycle;
        double sum = 0.0;
        // 24 harmonics stay below the 32 that a cycle of 64 bytes can carry.
        for (int k = 1; k <= 24; ++k) {
            const double partial = (k % 2 ? 1.0 : 0.55) / k;  // between saw and square
            sum += partial * LowPassGain(k / cutoff) * std::sin(TwoPi * k * phase);
        }
        // A half cosine over the first 64 bytes lets the note start without a click.
        const double onset = i < 64 ? 0.5 - 0.5 * std::cos(TwoPi * 0.5 * i / 64.0) : 1.0;
        wave[i] = static_cast<float>(sum * level * onset);
    }
    return ToModSample(name, volume, wave, attack, loop);
}

// Builds a whole chord in one sample: root, fifth, octave, the third an octave up and the fifth an
// octave up. Each is doubled, slightly flat and slightly sharp, with eight harmonics.
ModSample MakeChordPad(const char* name, int volume, bool minor, std::size_t attack) {
    // The loop starts where the attack ends, and the file can only store even loop starts.
    attack = std::min<std::size_t>(attack, 8192) & ~std::size_t{1};
    const std::size_t loop = 16384;
    const double rootCycles = loop / 64.0;  // the root repeats every 64 bytes
    const double third = minor ? std::pow(2.0, 3.0 / 12.0) : std::pow(2.0, 4.0 / 12.0);
    const double Ratios[] = {1.0, 1.5, 2.0, 2.0 * third, 3.0};
    const double Levels[] = {0.8, 0.6, 0.55, 0.5, 0.35};
    std::vector<int> cycles;  // per partial: whole cycles in the loop
    std::vector<double> gains;
    for (int v = 0; v < 5; ++v)
        for (int detune : {-1, 1})
            for (int k = 1; k <= 8; ++k) {
                // Rounding to whole cycles is what closes the loop. The root makes 256 * 0.9965
                // and 256 * 1.0035 cycles, rounded to 255 and 257, so the pair beats twice per
                // loop.
                const double count =
                    std::round(rootCycles * Ratios[v] * k * (1.0 + 0.0035 * detune));
                // Half of 16384, 8192 cycles, is the most the loop can represent; partials from
                // 6553.6 up are left out before they could fold back as false tones.
                if (count >= loop * 0.4) continue;
                cycles.push_back(static_cast<int>(count));
                gains.push_back(Levels[v] * std::pow(k, -1.6) * LowPassGain(Ratios[v] * k / 5.0));
            }
    std::vector<float> wave(attack + loop);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        double sum = 0.0;
        // The offset of 0.7 per partial spreads the phases, so the sines do not all start together
        // and pile up into one tall peak.
        for (std::size_t p = 0; p < cycles.size(); ++p)
            sum += gains[p] * std::sin(TwoPi * cycles[p] * static_cast<double>(i) / loop + 0.7 * p);
        // An attack of 0 would divide by zero, so it begins at full gain.
        const double rise = attack ? std::min(1.0, static_cast<double>(i) / attack) : 1.0;
        wave[i] = static_cast<float>(sum * (0.5 - 0.5 * std::cos(TwoPi * 0.5 * rise)));
    }
    return ToModSample(name, volume, wave, attack, loop);
}

ModSample MakeLead(const char* name, int volume, double hollow) {
    const std::size_t attack = 512;
    const std::size_t loop = 4096;
    // A cycle is 32 bytes, so the first voice makes 128 cycles in the loop and the second 129.
    // Both are whole numbers: the loop closes, and the voices beat once per pass.
    const int baseCycles = static_cast<int>(loop / 32);
    std::vector<float> wave(attack + loop);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double x = static_cast<double>(i) / loop;
        double sum = 0.0;
        for (int voice = 0; voice < 2; ++voice)
            for (int k = 1; k <= 12; ++k) {
                const double soft = std::pow(0.45, k - 1);
                const double odd = (k % 2) ? 1.0 / k : 0.08 / k;
                // hollow blends from a full series (0) to one dominated by odd harmonics (1), as
                // in a square wave. At 0.8 the second harmonic gets 0.2 * 0.45 + 0.8 * 0.04 =
                // 0.122, the third about 0.307.
                const double level = (1.0 - hollow) * soft + hollow * odd;
                const int count = (baseCycles + voice) * k;  // the second voice a little sharp
                sum += (voice == 0 ? 1.0 : 0.5) * level * std::sin(TwoPi * count * x + voice * 1.3);
            }
        const double rise = std::min(1.0, static_cast<double>(i) / attack);
        wave[i] = static_cast<float>(sum * (0.5 - 0.5 * std::cos(TwoPi * 0.5 * rise)));
    }
    return ToModSample(name, volume, wave, attack, loop);
}

ModSample MakeMallet(const char* name, int volume, double bell) {
    std::vector<float> wave(6000);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = i / TonalRate;
        const double phase = static_cast<double>(i) / 32.0;
        // Higher partials die away sooner, so the strike is bright and the ring plain. The ratios
        // 3.93 and 6.1 fit no whole cycle, which a sample without a loop can afford.
        double sum = std::sin(TwoPi * phase) * std::exp(-t / 0.35) +
                     0.35 * std::sin(TwoPi * 2.0 * phase) * std::exp(-t / 0.15) +
                     0.2 * std::sin(TwoPi * 3.0 * phase) * std::exp(-t / 0.08) +
                     bell * 0.3 * std::sin(TwoPi * 3.93 * phase) * std::exp(-t / 0.2) +
                     bell * 0.15 * std::sin(TwoPi * 6.1 * phase) * std::exp(-t / 0.06);
        const double onset = std::min(1.0, i / 16.0);
        // The last 400 values fade out, so the sample does not stop with a click. i stays below
        // the size, so the unsigned difference is at least 1.
        const double tail = std::min(1.0, (wave.size() - i) / 400.0);
        wave[i] = static_cast<float>(sum * onset * tail);
    }
    return ToModSample(name, volume, wave, 0, 0);
}

ModSample MakeKick(int volume) {
    std::vector<float> wave(static_cast<std::size_t>(0.3 * DrumRate));
    std::uint32_t noise = 0x2545F491u;
    double phase = 0.0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = i / DrumRate;
        // The pitch slides from 155 Hz towards 45 Hz. Adding up the phase step by step keeps the
        // sine continuous while the frequency changes.
        phase += (45.0 + 110.0 * std::exp(-t / 0.035)) / DrumRate;
        const double body = std::sin(TwoPi * phase) * PluckEnvelope(t, 0.001, 0.12);
        const double click = NextNoise(noise) * PluckEnvelope(t, 0.0003, 0.004);
        const double tail = std::min(1.0, (wave.size() - i) / 300.0);
        // tanh flattens the peaks of the body, which makes the kick fuller at the same peak level.
        wave[i] = static_cast<float>((std::tanh(1.8 * body) + 0.3 * click) * tail);
    }
    return ToModSample("kick", volume, wave, 0, 0);
}

ModSample MakeSnare(int volume) {
    std::vector<float> wave(static_cast<std::size_t>(0.22 * DrumRate));
    std::uint32_t noise = 0x6C078965u;
    float low = 0.0f;
    double phase = 0.0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = i / DrumRate;
        phase += (190.0 + 60.0 * std::exp(-t / 0.02)) / DrumRate;
        const double tone = std::sin(TwoPi * phase) * PluckEnvelope(t, 0.0005, 0.05);
        const float raw = NextNoise(noise);
        // Taking the low-passed noise away from the raw noise leaves the high part. low carries
        // the filter's state from one value to the next.
        const double hiss = (raw - LowPass(low, raw, 0.12f)) * PluckEnvelope(t, 0.0005, 0.07);
        const double tail = std::min(1.0, (wave.size() - i) / 300.0);
        wave[i] = static_cast<float>((0.6 * tone + 0.8 * hiss) * tail);
    }
    return ToModSample("snare", volume, wave, 0, 0);
}

// open selects length, decay and noise seed together: about 0.35 seconds of sound, or 0.07 when
// closed.
ModSample MakeHat(int volume, bool open) {
    const double length = open ? 0.35 : 0.07;
    std::vector<float> wave(static_cast<std::size_t>(length * DrumRate));
    std::uint32_t noise = open ? 0x1B873593u : 0x85EBCA6Bu;
    float low = 0.0f;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = i / DrumRate;
        const float raw = NextNoise(noise);
        const double bright = raw - LowPass(low, raw, 0.55f);
        const double tail = std::min(1.0, (wave.size() - i) / 200.0);
        wave[i] = static_cast<float>(bright * PluckEnvelope(t, 0.0004, open ? 0.12 : 0.018) * tail);
    }
    return ToModSample(open ? "open hat" : "hat", volume, wave, 0, 0);
}

ModSample MakeCrash(int volume) {
    // A cymbal over a kick: the downbeats it marks keep their kick on the
    // one drum channel.
    ModSample kick = MakeKick(64);
    std::vector<float> wave(static_cast<std::size_t>(1.4 * DrumRate));
    std::uint32_t noise = 0xDEADBEEFu;
    float low = 0.0f;
    float smooth = 0.0f;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = i / DrumRate;
        const float raw = NextNoise(noise);
        const float bright = raw - LowPass(low, raw, 0.3f);
        const double shaped = LowPass(smooth, bright, 0.8f);
        const double tail = std::min(1.0, (wave.size() - i) / 800.0);
        // Turns the finished kick's bytes back into floats; beyond its 4972 bytes it adds nothing.
        // Only its data is used, so the volume given to MakeKick has no effect here.
        const double under = i < kick.data.size() ? kick.data[i] / 127.0 : 0.0;
        // tail fades the cymbal alone, as the kick already carries its own fade.
        wave[i] =
            static_cast<float>(0.5 * shaped * PluckEnvelope(t, 0.001, 0.45) * tail + 0.6 * under);
    }
    return ToModSample("crash", volume, wave, 0, 0);
}
