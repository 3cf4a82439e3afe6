// Small building blocks for synthesising sounds: noise, envelopes, filters.
#pragma once

#include <cstdint>
#include <vector>

constexpr double TwoPi = 6.283185307179586;

// A deterministic noise value in -1..1; advances the generator state.
float NextNoise(std::uint32_t& state);

// 0..1: a raised-cosine rise over `attack` seconds from time 0, then an
// exponential decay with the given time constant (seconds).
float PluckEnvelope(double t, double attack, double decay);

// 0..1: rises over `attack`, holds, and falls over `release` to reach 0 at
// `length` seconds; 0 outside 0..length.
float GateEnvelope(double t, double attack, double release, double length);

// One-pole low-pass: moves `state` towards `input` by `amount` (0..1).
float LowPass(float& state, float input, float amount);

// The low-pass amount for a cut-off frequency at a sample rate.
float LowPassAmount(double cutoffHz, double sampleRate);

// A band-limited sawtooth from its first `harmonics` partials; phase in cycles.
float AdditiveSaw(double phase, int harmonics);

// A band-limited square (odd partials only); phase in cycles.
float AdditiveSquare(double phase, int harmonics);

// Scales the samples so their largest magnitude is `peak`.
void NormalisePeak(std::vector<float>& samples, float peak);

// Ramps the first and last `seconds` to silence so the sound starts and ends
// without a click.
void FadeEdges(std::vector<float>& samples, double sampleRate, double seconds);
