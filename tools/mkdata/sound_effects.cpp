/*
 * Computes the game's sound effects sample by sample as mono float buffers. Each Synth function
 * builds its sound from oscillators, noise and envelopes, then hands it to Finish, which fades the
 * ends and sets a common peak. Levels inside a function are therefore only relative to each other,
 * and sums may go above 1 on the way. Tones whose pitch moves add hz / Rate to a phase counted in
 * cycles, because multiplying a changing frequency by the time would bend the pitch wrongly.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>

#include "synth_tools.h"

namespace {

constexpr double Rate = EffectSampleRate;
constexpr float PeakLevel = 0.708f;  // -3 dBFS
constexpr double EdgeFade = 0.002;   // seconds of fade at both ends

std::vector<float> Finish(std::vector<float> samples) {
    // Fading comes first so that the peak is set on the samples as they will be heard.
    FadeEdges(samples, Rate, EdgeFade);
    NormalisePeak(samples, PeakLevel);
    return samples;
}

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * Rate); }

// Equal temperament: 12 semitones double the frequency, so 3 gives about 523.3 Hz and -9 about
// 261.6 Hz.
double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A bell-like tone: inharmonic partials that die away at different speeds,
// all scaled by `ring`.
double BellTone(double t, double hz, double ring) {
    // The three tables belong together by index, one column per partial. Higher partials have
    // shorter decays, so the tone starts bright and grows mellow. The levels add up to 2.0, so the
    // result can exceed 1.
    static const double Ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double Levels[] = {1.0, 0.45, 0.3, 0.15, 0.1};
    static const double Decays[] = {0.55, 0.35, 0.25, 0.16, 0.1};
    double sum = 0.0;
    for (int k = 0; k < 5; ++k)
        sum += Levels[k] * std::sin(TwoPi * hz * Ratios[k] * t) *
               PluckEnvelope(t, 0.002, Decays[k] * ring);
    return sum;
}

}  // namespace

std::vector<float> SynthClick() {
    // A bright tick over a short, soft knock, dying away well inside 0.1 s.
    std::vector<float> out(Frames(0.1));
    std::uint32_t noise = 0x1234567u;
    float body = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / Rate;
        const double tick = std::sin(TwoPi * 1800.0 * t) * PluckEnvelope(t, 0.0008, 0.006);
        const double knock = std::sin(TwoPi * 320.0 * t) * PluckEnvelope(t, 0.001, 0.012);
        // The noise part has the shortest decay value of the three, so it colours only the very
        // start of the click.
        const float hiss = LowPass(body, NextNoise(noise), 0.5f) * PluckEnvelope(t, 0.0005, 0.003);
        out[i] = static_cast<float>(0.8 * tick + 0.4 * knock + 0.4 * hiss);
    }
    return Finish(out);
}

std::vector<float> SynthMonster() {
    std::vector<float> out(Frames(0.7));
    std::uint32_t noise = 0x9E3779B9u;
    float filter = 0.0f;
    float filter2 = 0.0f;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / Rate;
        // The pitch sinks from 95 to 70 Hz over the 0.7 s while swinging 12 Hz either way seven
        // times a second.
        const double hz = 95.0 - 25.0 * t / 0.7 + 12.0 * std::sin(TwoPi * 7.0 * t);
        phase += hz / Rate;
        const float raw = AdditiveSaw(phase, 24) + 0.25f * NextNoise(noise);
        // The cutoff sweeps between 400 and 1400 Hz, so the amount has to be worked out anew for
        // each sample.
        const float amount = LowPassAmount(900.0 + 500.0 * std::sin(TwoPi * 3.0 * t), Rate);
        // Two low-pass stages in a row cut the highs more steeply than one; each needs its own
        // state variable.
        const float shaped = LowPass(filter2, LowPass(filter, raw, amount), amount);
        out[i] = shaped * GateEnvelope(t, 0.04, 0.25, 0.7);
    }
    return Finish(out);
}

std::vector<float> SynthFilled() {
    // A quick rising major arpeggio, each note short but the last, over a
    // rising shimmer.
    static const int Steps[] = {-9, -5, -2, 3, 7, 10, 15};  // C5 E5 G5 C6 E6 G6 C7
    const double stepTime = 0.06;
    const double length = 0.8;
    std::vector<float> out(Frames(length));
    double sweepPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / Rate;
        double sum = 0.0;
        for (int k = 0; k < 7; ++k) {
            const double start = k * stepTime;
            // Notes start 0.06 s apart and overlap. The last starts at 0.36 s and has three times
            // the ring of the others: its lowest partial decays with 0.55 x 0.6 = 0.33 instead of
            // 0.11.
            if (t >= start) sum += 0.5 * BellTone(t - start, NoteHz(Steps[k]), k == 6 ? 0.6 : 0.2);
        }
        // The shimmer climbs two and a half octaves, from 500 Hz to about 2828 Hz at the end.
        const double sweepHz = 500.0 * std::pow(2.0, 2.5 * t / length);
        sweepPhase += sweepHz / Rate;
        sum += 0.2 * AdditiveSquare(sweepPhase, 5) * GateEnvelope(t, 0.05, 0.25, length);
        out[i] = static_cast<float>(sum);
    }
    return Finish(out);
}

std::vector<float> SynthGo() {
    // Two short calls and a longer one a fourth higher, which wavers as it rings.
    struct Note {
        double start, length;
        int step;
    };
    static const Note Notes[] = {{0.0, 0.11, -2}, {0.15, 0.11, -2}, {0.30, 0.5, 3}};
    std::vector<float> out(Frames(0.85));
    for (const Note& note : Notes) {
        double phase = 0.0;
        // Runs to the end of the buffer for each note; the note's length acts only through
        // GateEnvelope. Samples are added, not assigned, so one note does not wipe out another.
        for (std::size_t i = Frames(note.start); i < out.size(); ++i) {
            const double local = i / Rate - note.start;
            // The waver grows to 0.6 % of the pitch over 0.3 s. The short calls end at 0.11 s with
            // about 0.22 %, so it is mainly heard on the long note.
            const double depth = 0.006 * std::min(1.0, local / 0.3);
            phase += NoteHz(note.step) * (1.0 + depth * std::sin(TwoPi * 6.0 * local)) / Rate;
            const double tone = 0.7 * AdditiveSaw(phase, 10) + 0.3 * std::sin(TwoPi * phase);
            out[i] += static_cast<float>(tone * GateEnvelope(local, 0.006, 0.06, note.length));
        }
    }
    return Finish(out);
}

std::vector<float> SynthDead() {
    // A falling, wavering tone that closes down, over a low thump.
    const double length = 1.1;
    std::vector<float> out(Frames(length));
    std::uint32_t noise = 0xC0FFEEu;
    float filter = 0.0f;
    float thump = 0.0f;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / Rate;
        // Falls 3.2 octaves, from 660 Hz to about 72 Hz, with a 3 % waver nine times a second.
        const double hz =
            660.0 * std::pow(2.0, -3.2 * t / length) * (1.0 + 0.03 * std::sin(TwoPi * 9.0 * t));
        phase += hz / Rate;
        const float raw = 0.6f * AdditiveSaw(phase, 12) + 0.4f * AdditiveSquare(phase, 7);
        // The cutoff drops from 3200 Hz to about 530 Hz at the end, so the tone grows duller as it
        // falls.
        const float tone =
            LowPass(filter, raw, LowPassAmount(3000.0 * std::exp(-2.0 * t) + 200.0, Rate));
        const float boom =
            LowPass(thump, NextNoise(noise), 0.02f) * 4.0f * PluckEnvelope(t, 0.002, 0.08);
        // The thump is added after the gate, so only its own short envelope shapes it.
        out[i] = tone * GateEnvelope(t, 0.005, 0.35, length) + boom;
    }
    return Finish(out);
}

std::vector<float> SynthLife() {
    // Three chimes climbing a major triad, the last one ringing.
    static const int Steps[] = {7, 11, 14};  // E5 G#5 B5
    std::vector<float> out(Frames(1.4));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / Rate;
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double start = k * 0.11;
            if (t >= start)
                sum += BellTone(t - start, NoteHz(Steps[k]), 1.0) * (k == 2 ? 1.0 : 0.7);
        }
        // The gate covers the whole mix and closes at 1.4 s, the buffer's length, so bell tails
        // still sounding there are not cut off abruptly.
        out[i] = static_cast<float>(sum) * GateEnvelope(t, 0.001, 0.3, 1.4);
    }
    return Finish(out);
}
