// Deterministic noise for the art: the same numbers on every run and system.
#pragma once

#include <cstdint>

// A small generator with a fixed seed (xorshift); no global state.
struct Random {
    std::uint64_t state;
    explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t Next();
    float Uniform();  // 0 to 1
    float Range(float low, float high);
};

// Hash of a lattice point to 0..1.
float HashNoise(int x, int y, std::uint32_t seed);
// Smooth value noise, period 1 lattice, about 0..1.
float ValueNoise(float x, float y, std::uint32_t seed);
// Fractal sum of octaves of value noise, about 0..1.
float Fbm(float x, float y, int octaves, std::uint32_t seed);
