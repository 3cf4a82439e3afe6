// Deep space: a nebula of two colours with dark dust, a field of stars and a
// ringed planet lit from the left.
#include <algorithm>
#include <cmath>

#include "art_levels.h"
#include "pic_image.h"
#include "pic_noise.h"

namespace {

void PaintNebula(Image& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Both coordinates are divided by the width, so the clouds are not stretched: at 640 x
            // 480, u runs up to 2.4 and v up to 1.8.
            const float u = 2.4f * x / image.width, v = 2.4f * y / image.width;
            // This first noise shifts the places where the two colour clouds are sampled, which
            // bends them into swirls; each cloud is shifted differently, so they do not coincide.
            const float warp = Fbm(u, v, 4, 21);
            const float a = Fbm(u + 2 * warp, v + warp, 6, 22);
            const float b = Fbm(u * 1.3f - warp, v * 1.3f + 2 * warp, 6, 23);
            const float dust = SmoothStep(0.5f, 0.7f, Fbm(u * 2 + 3, v * 2, 5, 24));
            const float pink = std::pow(SmoothStep(0.35f, 0.8f, a), 2.0f);
            const float teal = std::pow(SmoothStep(0.4f, 0.85f, b), 2.0f);
            Rgb c = {0.010f, 0.010f, 0.035f};
            c = {c.r + 0.95f * pink + 0.10f * teal, c.g + 0.20f * pink + 0.60f * teal,
                 c.b + 0.60f * pink + 0.75f * teal};
            // Dust darkens the finished colour rather than adding its own; at full strength a
            // quarter of the light remains.
            image.At(x, y) = Scale(c, 1 - 0.75f * dust);
        }
}

void PaintStars(Image& image) {
    Random random(31);
    // The number of stars follows the area: 640 x 480 gives 1181. All draws come from one seeded
    // sequence, so a change to this count or to the draws per star also moves the bright stars
    // below.
    const int count = image.width * image.height / 260;
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(0, static_cast<float>(image.width)),
                    y = random.Range(0, static_cast<float>(image.height));
        // The fourth power leaves few bright stars: a draw of 0.5 gives about 0.06, and a glow
        // needs a draw above roughly 0.67.
        const float light = std::pow(random.Uniform(), 4.0f);
        const Rgb tint = Mix(Hex(0xaac8ff), Hex(0xffe0b0), random.Uniform());
        AddPixel(image, static_cast<int>(x), static_cast<int>(y), tint, 0.25f + 0.75f * light);
        if (light > 0.2f) AddGlow(image, x, y, 2 + 4 * light, tint, 2.0f);
    }
    for (int i = 0; i < 14; ++i) {  // the bright ones, with spikes
        const float x = random.Range(0, static_cast<float>(image.width)),
                    y = random.Range(0, static_cast<float>(image.height));
        const float size = random.Range(0.02f, 0.045f) * image.height;
        const Rgb tint = Mix(Hex(0xb0d0ff), Hex(0xffffff), random.Uniform());
        AddGlow(image, x, y, size, tint, 3.0f);
        for (int d = -static_cast<int>(size * 1.6f); d <= static_cast<int>(size * 1.6f); ++d) {
            // Falls from 0.8 at the centre towards 0 at the tip. The loop's bounds are cut to
            // whole pixels within size * 1.6, so the base of the power never goes negative.
            const float fall =
                std::pow(1 - std::fabs(static_cast<float>(d)) / (size * 1.6f), 3.0f) * 0.8f;
            AddPixel(image, static_cast<int>(x) + d, static_cast<int>(y), tint, fall);
            AddPixel(image, static_cast<int>(x), static_cast<int>(y) + d, tint, fall);
        }
    }
}

// Ring brightness at a distance from the planet's centre, in planet radii.
float RingBand(float r) {
    if (r < 1.35f || r > 2.15f) return 0;
    // Two sines of different frequency make uneven stripes between 0.1 and 1. The factors below
    // cut a dark gap at 1.78 radii and soften both rims.
    const float bands = 0.55f + 0.45f * std::sin(r * 38) * std::sin(r * 11);
    const float gap = SmoothStep(0.0f, 0.03f, std::fabs(r - 1.78f));
    return bands * gap * SmoothStep(1.35f, 1.42f, r) * SmoothStep(2.15f, 2.05f, r);
}

// Paints one half of the rings per call, so that the planet can be painted between the two halves.
void PaintRings(Image& image, float cx, float cy, float radius, bool front) {
    const float tilt = 0.28f;
    for (int y = static_cast<int>(cy - radius * 0.7f); y < static_cast<int>(cy + radius * 0.7f);
         ++y)
        for (int x = static_cast<int>(cx - radius * 2.2f); x < static_cast<int>(cx + radius * 2.2f);
             ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            // Measured in planet radii. Rotating and then dividing by the tilt turns the flat
            // ellipse back into a circle, so a plain distance can be looked up in RingBand: dx =
            // 0, dy = 0.5 gives ry of about 1.73 and a distance of about 1.74, inside the rings
            // and on the front half.
            const float dx = (x - cx) / radius, dy = (y - cy) / radius;
            // The ring plane, tilted a little about the horizontal axis and rotated.
            const float rx = dx * 0.97f + dy * 0.26f, ry = (-dx * 0.26f + dy * 0.97f) / tilt;
            if ((ry > 0) != front) continue;
            const float band = RingBand(std::hypot(rx, ry));
            if (band <= 0) continue;
            const Rgb c = Mix(Hex(0xd8b890), Hex(0xfff0d8), band);
            image.At(x, y) = Mix(image.At(x, y), c, band * 0.85f);
        }
}

void PaintPlanet(Image& image, float cx, float cy, float radius) {
    for (int y = static_cast<int>(cy - radius - 2); y < static_cast<int>(cy + radius + 2); ++y)
        for (int x = static_cast<int>(cx - radius - 2); x < static_cast<int>(cx + radius + 2);
             ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
            const float r2 = dx * dx + dy * dy;
            // Distance to the rim in pixels plus a half: 0.5 exactly on the rim, full cover half a
            // pixel inside it.
            const float cover = Clamp01((1 - std::sqrt(r2)) * radius + 0.5f);
            if (cover <= 0) continue;
            // Height of the sphere's surface towards the viewer. Edge pixels can lie just outside
            // the unit circle, and the max gives them 0 instead of a root of a negative number.
            const float dz = std::sqrt(std::max(0.0f, 1 - r2));
            // Dot product of the surface normal with a light from the upper left and in front; the
            // side turned away is clamped to 0.
            const float light = Clamp01(-0.6f * dx - 0.45f * dy + 0.65f * dz);
            // Uses the same rotation factors as PaintRings, so the cloud bands run parallel to the
            // rings. Change them together.
            const float lat = dy * 0.97f - dx * 0.26f;
            const float bands = Fbm(lat * 9 + 0.6f * Fbm(dx * 3, dy * 3, 3, 41), dx * 0.8f, 4, 42);
            Rgb c = Mix(Hex(0xb0643a), Hex(0xf4d8a8), bands);
            c = Scale(c, 0.05f + 1.05f * light);
            // A bluish haze that grows towards the rim, where dz nears 0, and drops to a fifth on
            // the night side.
            const float rim = std::pow(1 - dz, 3.0f) * Clamp01(light * 2 + 0.2f);
            c = {c.r + 0.3f * rim, c.g + 0.45f * rim, c.b + 0.7f * rim};
            image.At(x, y) = Mix(image.At(x, y), c, cover);
        }
}

}  // namespace

// The nebula overwrites every pixel and must come first. The far half of the rings, the planet and
// the near half then follow in that order, which makes the rings pass behind the planet and in
// front of it.
Image PaintStarscape(int width, int height) {
    Image image = MakeImage(width, height);
    PaintNebula(image);
    PaintStars(image);
    const float cx = width * 0.74f, cy = height * 0.68f, radius = height * 0.17f;
    PaintRings(image, cx, cy, radius, false);
    PaintPlanet(image, cx, cy, radius);
    PaintRings(image, cx, cy, radius, true);
    return image;
}
