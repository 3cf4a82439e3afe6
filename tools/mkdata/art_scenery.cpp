/*
 * Paints the building blocks of outdoor pictures straight into an image that the caller passes in,
 * blending with or adding to what is already there. The order of calls is therefore the caller's
 * concern: water mirrors the rows above its surface, so whatever should be reflected has to be
 * painted before it, and whatever should not, after it. No state is kept between calls; the noise
 * and random numbers depend on the seeds passed in.
 */
#include "art_scenery.h"

#include <algorithm>
#include <cmath>

#include "pic_noise.h"

// Needs at least two stops, as it reads a pair. With five stops, t = 1 gives at = 4, held to pair
// 3 with a fraction of 1, which is the last stop.
Rgb Ramp(const std::vector<Rgb>& stops, float t) {
    const int last = static_cast<int>(stops.size()) - 1;
    const float at = Clamp01(t) * last;
    const int i = std::min(last - 1, static_cast<int>(at));
    return Mix(stops[i], stops[i + 1], at - i);
}

// Calls top once per column. An edge of 99.25 covers row 99 by 0.75 and the rows below it fully.
void PaintBelow(Image& image, const std::function<float(int x)>& top, int bottom, Rgb colour) {
    bottom = std::min(bottom, image.height);
    for (int x = 0; x < image.width; ++x) {
        const float edge = top(x);
        for (int y = std::max(0, static_cast<int>(edge)); y < bottom; ++y)
            image.At(x, y) = Mix(image.At(x, y), colour, Clamp01(y + 1 - edge));
    }
}

void PaintWater(Image& image, int surface, Rgb deep, float ripple, std::uint32_t seed) {
    const int depth = std::max(1, image.height - surface);
    for (int y = surface; y < image.height; ++y) {
        const float v = static_cast<float>(y - surface) / depth;
        for (int x = 0; x < image.width; ++x) {
            // Waves grow towards the viewer: the mirror breaks up more near by.
            const float wave = std::sin(y * 0.9f + 6 * ValueNoise(x / 40.0f, y / 6.0f, seed)) *
                               ripple * (0.3f + 1.2f * v);
            const int sx = std::clamp(static_cast<int>(x + wave), 0, image.width - 1);
            // Reflects about the surface line. Surface must be at least 1, because std::clamp
            // requires an upper bound no lower than 0.
            const int sy = std::clamp(2 * surface - y - 1, 0, surface - 1);
            const Rgb c = Scale(image.At(sx, sy), 0.8f - 0.3f * v);
            image.At(x, y) = Mix(c, deep, 0.2f + 0.45f * v);
        }
    }
}

void PaintStarField(Image& image, int bottom, int count, std::uint32_t seed) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(0, static_cast<float>(image.width));
        const float y = random.Range(0, static_cast<float>(bottom));
        // Cubing makes bright stars rare: a draw of 0.5 gives 0.125 at the top row, and the last
        // factor dims it further towards bottom.
        const float light = std::pow(random.Uniform(), 3.0f) * (1 - y / bottom);
        const Rgb tint = Mix(Hex(0xb8c8ff), Hex(0xfff0d0), random.Uniform());
        AddPixel(image, static_cast<int>(x), static_cast<int>(y), tint, 0.15f + 0.7f * light);
        if (light > 0.25f) AddGlow(image, x, y, 1.5f + 3 * light, tint, 2.0f);
    }
}

void PaintPine(Image& image, float x, float base, float height, Rgb colour) {
    for (int y = static_cast<int>(base - height); y < static_cast<int>(base); ++y) {
        const float t = (y - (base - height)) / height;  // 0 top, 1 base
        // Tiers of branches: wider at the bottom of each tier.
        const float tier = t * 5 - std::floor(t * 5);
        const float half = height * 0.2f * t * (0.55f + 0.45f * tier) + 1;
        for (int px = static_cast<int>(x - half - 1); px <= static_cast<int>(x + half + 1); ++px) {
            if (px < 0 || px >= image.width || y < 0 || y >= image.height) continue;
            const float cover = Clamp01(half + 0.5f - std::fabs(px + 0.5f - x));
            image.At(px, y) = Mix(image.At(px, y), colour, cover);
        }
    }
}
