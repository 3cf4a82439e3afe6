/*
 * Repeatable random numbers and lattice noise for painting. Random carries a 64-bit state from
 * call to call, while the noise functions keep none: Fbm sums ValueNoise, which blends four
 * HashNoise corners, so a point has the same value in whatever order pixels are visited.
 */
#include "pic_noise.h"

#include <cmath>

// The state must not be zero, because the shifts and XORs would keep it there.
std::uint32_t Random::Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 16);
}

float Random::Uniform() { return (Next() & 0xFFFFFF) / 16777216.0f; }

float Random::Range(float low, float high) { return low + (high - low) * Uniform(); }

float HashNoise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777216.0f;
}

float ValueNoise(float x, float y, std::uint32_t seed) {
    // Flooring instead of truncating keeps cells even below zero: x = -0.25 gives cell -1 and tx =
    // 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = HashNoise(ix, iy, seed), b = HashNoise(ix + 1, iy, seed);
    const float c = HashNoise(ix, iy + 1, seed), d = HashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x, y, seed + i * 101u);
        total += amplitude;
        // Rotate a little between octaves so the lattice does not show.
        const float nx = x * 1.6f + y * 1.2f, ny = -x * 1.2f + y * 1.6f;
        x = nx + 5.3f;
        y = ny + 1.7f;
        amplitude *= 0.5f;
    }
    // Dividing by the amplitudes used evens out the octave count (three add up to 0.875); octaves
    // must be at least 1, or this is 0 / 0.
    return sum / total;
}
