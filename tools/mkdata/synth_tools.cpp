/*
 * Supplies the arithmetic for synthesised sound: functions to be called once per sample, and two
 * passes over a finished buffer. Noise and the low-pass filter keep their history in a state
 * variable that the caller owns, so independent voices need separate ones; the other functions
 * depend on their arguments alone.
 */
#include "synth_tools.h"

#include <algorithm>
#include <cmath>

// The state must start non-zero: 0 stays 0 under the shifts and gives -1 every time.
float NextNoise(std::uint32_t& state) {
    // xorshift32: full period, the same sequence on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float PluckEnvelope(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    // An attack of 0 never reaches the division, because t is at least 0 here and t < attack
    // fails.
    const double rise = t < attack ? 0.5 - 0.5 * std::cos(TwoPi * 0.5 * t / attack) : 1.0;
    return static_cast<float>(rise * std::exp(-t / decay));
}

float GateEnvelope(double t, double attack, double release, double length) {
    if (t < 0.0 || t >= length) return 0.0f;
    double level = 1.0;
    if (t < attack) level = 0.5 - 0.5 * std::cos(TwoPi * 0.5 * t / attack);
    const double left = length - t;
    // Multiplied into the level, so that in a sound shorter than attack + release the two ramps
    // overlap without a jump.
    if (left < release) level *= 0.5 - 0.5 * std::cos(TwoPi * 0.5 * left / release);
    return static_cast<float>(level);
}

float LowPass(float& state, float input, float amount) {
    state += (input - state) * amount;
    return state;
}

float LowPassAmount(double cutoffHz, double sampleRate) {
    // For example, 1000 Hz at 44100 Hz gives 1 - exp(-0.1425), about 0.133.
    const double amount = 1.0 - std::exp(-TwoPi * cutoffHz / sampleRate);
    return static_cast<float>(std::clamp(amount, 0.0, 1.0));
}

float AdditiveSaw(double phase, int harmonics) {
    double sum = 0.0;
    for (int k = 1; k <= harmonics; ++k) sum += std::sin(TwoPi * k * phase) / k;
    return static_cast<float>(sum * (2.0 / 3.14159265358979));
}

float AdditiveSquare(double phase, int harmonics) {
    double sum = 0.0;
    for (int k = 1; k <= harmonics; k += 2) sum += std::sin(TwoPi * k * phase) / k;
    return static_cast<float>(sum * (4.0 / 3.14159265358979));
}

void NormalisePeak(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // Silent or empty input stays as it is, which avoids a division by zero.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

void FadeEdges(std::vector<float>& samples, double sampleRate, double seconds) {
    // Capped at half the length, so the two ramps never cover the same sample twice.
    const std::size_t ramp =
        std::min(samples.size() / 2, static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < ramp; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(ramp);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}
