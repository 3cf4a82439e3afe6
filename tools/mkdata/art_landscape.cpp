// A mountain lake at sunset: sky, sun, clouds, ridges fading into haze, the
// lake mirroring it all, pines in the foreground.
#include <algorithm>
#include <cmath>

#include "art_levels.h"
#include "art_scenery.h"
#include "pic_noise.h"

namespace {

// Four equal segments lie between the five stops. For v = 0.6, at is 2.4, so the colour is 0.4 of
// the way from stop 2 to stop 3. The min keeps v = 1 in the last segment, where i + 1 is still a
// valid index.
Rgb SkyAt(float v) {  // v: 0 at the top, 1 at the horizon
    static const Rgb stops[] = {Hex(0x120c3a), Hex(0x3c1c64), Hex(0x9c3a6e), Hex(0xf08048),
                                Hex(0xffd884)};
    const float at = Clamp01(v) * 4;
    const int i = std::min(3, static_cast<int>(at));
    return Mix(stops[i], stops[i + 1], at - i);
}

// Height of a ridge above the horizon, in units of the picture height.
float RidgeHeight(float u, int layer) {
    // Folding the noise about 0.5 turns its middle values into crests, and squaring below narrows
    // them. The scale falls from 0.26 for layer 0 to 0.08 for layer 4, so nearer ridges stay lower
    // and leave the far ones visible.
    const float sharp = 1 - std::fabs(2 * ValueNoise(u * (3 + layer), 0.5f, 40 + layer) - 1);
    const float base = Fbm(u * (2.5f + layer * 1.5f), layer * 3.7f, 5, 50 + layer);
    return (0.26f - 0.045f * layer) * (0.55f * base + 0.45f * sharp * sharp);
}

// Fills the rows above the horizon in one pass. Within a pixel the order counts: gradient, sun
// disc, halo, then cloud, so that clouds veil the sun instead of lying behind it.
void PaintSky(Image& image, int horizon) {
    const float sunX = image.width * 0.62f, sunY = horizon - image.height * 0.27f,
                sunR = image.height * 0.05f;
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < image.width; ++x) {
            Rgb c = SkyAt(static_cast<float>(y) / horizon);
            const float d = std::hypot(x - sunX, y - sunY);
            // The half pixel added to the radius gives the disc a soft edge about one pixel wide.
            c = Mix(c, Hex(0xfff4c8), Clamp01(sunR + 0.5f - d));
            const float halo = std::exp(-d / (image.height * 0.12f));
            c = {c.r + 0.45f * halo, c.g + 0.30f * halo, c.b + 0.12f * halo};
            // Long thin clouds, lit from below by the sun.
            const float u = static_cast<float>(x) / image.width,
                        v = static_cast<float>(y) / horizon;
            // The noise runs much faster down the picture than across it, which stretches the
            // clouds sideways. The last two factors thin them out near the top and bring them to
            // nothing at the horizon.
            const float cloud = SmoothStep(0.55f, 0.8f, Fbm(u * 3, v * 14, 5, 9)) *
                                SmoothStep(0.1f, 0.5f, v) * (1 - v);
            c = Mix(c, Mix(Hex(0x7a3a78), Hex(0xffa070), v), cloud * 0.8f);
            image.At(x, y) = c;
        }
}

// Blends five ridges over the finished sky, far to near, so that each nearer ridge covers the feet
// of those behind it.
void PaintRidges(Image& image, int horizon) {
    const Rgb haze = Hex(0xf0a070);
    for (int layer = 0; layer < 5; ++layer) {
        const float depth = layer / 4.0f;  // 0 far, 1 near
        const Rgb rock = Mix(Hex(0x8a5a8a), Hex(0x1a1230), depth);
        for (int x = 0; x < image.width; ++x) {
            const float top =
                horizon - RidgeHeight(static_cast<float>(x) / image.width, layer) * image.height;
            for (int y = std::max(0, static_cast<int>(top)); y < horizon; ++y) {
                // Share of the pixel below the skyline: with top = 100.3, row 100 is covered 0.7
                // and row 101 fully.
                const float cover = Clamp01(y + 1 - top);
                // Runs from 0 at the crest towards 1 at the horizon; the max avoids dividing by
                // nothing where the ridge has no height.
                const float down = (y - top) / std::max(1.0f, horizon - top);
                const Rgb c = Mix(rock, haze, (1 - depth) * 0.35f + down * 0.25f * (1 - depth));
                // Snow on the far peaks, light on the sunny flanks.
                const float peak = SmoothStep(0.13f, 0.2f, (horizon - top) / image.height);
                const float snow = layer < 2 ? SmoothStep(0.3f, 0.05f, down) * peak * 0.7f : 0.0f;
                image.At(x, y) = Mix(image.At(x, y), Mix(c, Hex(0xffe0d0), snow), cover);
            }
        }
    }
}

// Mirrors the rows above the horizon, so sky and ridges must be painted first. Those source rows
// are not written here, so no reflection is built from another reflection.
void PaintLake(Image& image, int horizon) {
    for (int y = horizon; y < image.height; ++y) {
        const float v = static_cast<float>(y - horizon) / (image.height - horizon);
        for (int x = 0; x < image.width; ++x) {
            const float wave =
                std::sin(y * 0.9f + 6 * ValueNoise(x / 40.0f, y / 6.0f, 77)) * (1.5f + 6 * v);
            const int sx = std::clamp(static_cast<int>(x + wave), 0, image.width - 1);
            // The row just below the horizon takes the row just above it. At height 480 the
            // horizon is row 307, and the bottom row 479 mirrors row 134.
            const int sy = std::clamp(2 * horizon - y - 1, 0, horizon - 1);
            Rgb c = Scale(image.At(sx, sy), 0.72f - 0.3f * v);
            c = Mix(c, Hex(0x0c1030), 0.25f + 0.4f * v);
            // The glitter is centred on 0.62 of the width, the same fraction as sunX in PaintSky;
            // move both together.
            const float glint =
                SmoothStep(0.8f, 0.95f, ValueNoise(x / 9.0f, y / 1.5f, 78)) *
                std::exp(-std::fabs(x - image.width * 0.62f) / (image.width * 0.08f));
            image.At(x, y) = {c.r + glint * 0.8f, c.g + glint * 0.6f, c.b + glint * 0.3f};
        }
    }
}

void PaintShore(Image& image) {
    const Rgb dark = Hex(0x07060f);
    for (int x = 0; x < image.width; ++x) {
        const float u = static_cast<float>(x) / image.width;
        // Banks on both sides, open water in the middle.
        const float bank = std::max(SmoothStep(0.3f, 0.0f, u), SmoothStep(0.8f, 1.0f, u)) * 0.32f +
                           0.02f * Fbm(u * 20, 1, 3, 91);
        const float top = image.height - bank * image.height;
        for (int y = std::max(0, static_cast<int>(top)); y < image.height; ++y)
            image.At(x, y) = Mix(image.At(x, y), dark, Clamp01(y + 1 - top));
    }
    // The fixed seed plants the same trees on each run. Every tree draws its position first and
    // its height second, so an extra draw would change all the trees after it.
    Random random(5);
    for (int i = 0; i < 18; ++i) {
        const bool left = i % 2 == 0;
        const float u = left ? random.Range(0.0f, 0.24f) : random.Range(0.84f, 1.0f);
        // The bank formula from above without its noise term; the 4 pixels added below sink the
        // foot of the tree under that line.
        const float bank = std::max(SmoothStep(0.3f, 0.0f, u), SmoothStep(0.8f, 1.0f, u)) * 0.32f;
        const float base = image.height * (1 - bank) + 4;
        PaintPine(image, u * image.width, base, image.height * random.Range(0.18f, 0.36f), dark);
    }
}

}  // namespace

// The order of the steps matters: the lake copies what stands above the horizon, and the shore
// comes last so that its pines stand in front of the water and are not mirrored.
Image PaintLandscape(int width, int height) {
    Image image = MakeImage(width, height);
    const int horizon = static_cast<int>(height * 0.64f);
    PaintSky(image, horizon);
    PaintRidges(image, horizon);
    PaintLake(image, horizon);
    PaintShore(image);
    return image;
}
