// A lighthouse on a cliff over the sea at dusk: the last light behind far
// headlands, the beam sweeping the sky, the water mirroring both.
#include <algorithm>
#include <cmath>

#include "art_levels.h"
#include "art_scenery.h"
#include "pic_noise.h"

namespace {

// Centre line, foot and height in pixels. y grows downwards, so the top is at base - height;
// PaintTower and the beam's starting point both work from that.
struct Tower {
    float x, base, height;
};

void PaintDuskSky(Image& image, int horizon) {
    const std::vector<Rgb> stops = {Hex(0x0a0e2c), Hex(0x22306a), Hex(0x5a4a8c), Hex(0xd87a78),
                                    Hex(0xffc684)};
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < image.width; ++x) {
            // v runs from 0 at the top to 1 at the horizon. It drives the gradient, and the second
            // SmoothStep below, which keeps clouds out of the top 35% of the sky.
            const float u = static_cast<float>(x) / image.width,
                        v = static_cast<float>(y) / horizon;
            Rgb c = Ramp(stops, std::pow(v, 1.6f));
            // Thin clouds low in the sky, lit pink from below.
            const float cloud = SmoothStep(0.52f, 0.78f, Fbm(u * 2.5f, v * 12, 5, 61)) *
                                SmoothStep(0.35f, 0.75f, v);
            image.At(x, y) = Mix(c, Mix(Hex(0x6a4080), Hex(0xffa08a), v), cloud * 0.7f);
        }
    PaintStarField(image, horizon / 2, 260, 62);
    // The afterglow is centred on the horizon and painted before the headlands, which then stand
    // dark against it.
    AddGlow(image, image.width * 0.72f, static_cast<float>(horizon), image.height * 0.35f,
            Hex(0x80401c), 2.0f);
}

// Headlands far off to the right, paler with distance.
void PaintHeadlands(Image& image, int horizon) {
    // The far headland comes first and the near one overlaps it.
    for (int layer = 0; layer < 2; ++layer) {
        const float reach = layer == 0 ? 0.5f : 0.72f,
                    rise = image.height * (layer == 0 ? 0.045f : 0.08f);
        const Rgb colour = Mix(Hex(0x2a1c44), Hex(0xb07a90), layer == 0 ? 0.55f : 0.2f);
        PaintBelow(
            image,
            [&](int x) {
                const float u = static_cast<float>(x) / image.width;
                // Left of reach the SmoothStep is 0 and the outline lies flat on the horizon. The
                // far headland climbs between 0.5 and 0.7 of the width, the near one between 0.72
                // and 0.92.
                return horizon - rise * SmoothStep(reach, reach + 0.2f, u) *
                                     (0.6f + 0.5f * Fbm(u * 8, layer * 3.0f, 4, 63 + layer));
            },
            horizon, colour);
    }
}

// The beam: a soft wedge of light from the lantern, widening with distance.
void PaintBeam(Image& image, float x0, float y0, int horizon) {
    // The beam's direction, right and slightly up. Its length is about 0.997, close enough to 1
    // for the products below to serve as distances in pixels along and across the beam.
    const float dx = 0.93f, dy = -0.36f;
    for (int y = 0; y < horizon; ++y)
        for (int x = static_cast<int>(x0); x < image.width; ++x) {
            const float px = x - x0, py = y - y0;
            const float along = px * dx + py * dy, across = std::fabs(-px * dy + py * dx);
            // Nothing shines behind the lantern; this also keeps spread and the divisor below
            // positive.
            if (along <= 0) continue;
            // The wedge widens as it fades: 100 pixels out, spread is 18 and the light on the axis
            // 0.55 / 1.2, about 0.46.
            const float spread = 6 + along * 0.12f;
            const float light =
                std::exp(-(across * across) / (spread * spread)) * 0.55f / (1 + along / 500);
            AddPixel(image, x, y, Hex(0xfff0c0), light);
        }
}

// The height of the cliff's edge in column x. It depends only on x and the picture's size and
// reads no pixels, so it can be asked before anything is painted, and rock, surf, cottage and
// tower agree on the same edge.
float CliffTop(const Image& image, int x) {
    const float u = static_cast<float>(x) / image.width;
    const float plateau = image.height * (0.40f + 0.03f * Fbm(u * 6, 0.5f, 4, 64));
    // The face drops steeply to the sea, broken by ledges.
    const float drop = SmoothStep(0.30f, 0.44f, u + 0.03f * (Fbm(u * 20, 2, 3, 65) - 0.5f));
    // A full drop ends near 1.1 times the height, below the picture, so PaintCliff draws no rock
    // in those columns.
    return plateau + drop * image.height * 0.7f;
}

void PaintCliff(Image& image) {
    for (int x = 0; x < image.width * 0.5f; ++x) {
        const float top = CliffTop(image, x);
        for (int y = std::max(0, static_cast<int>(top)); y < image.height; ++y) {
            // Strata in the rock, a warm rim where the sunset catches the face.
            const float strata = Fbm(x / 40.0f, y / 9.0f, 4, 66);
            Rgb rock = Mix(
                Hex(0x120c1a), Hex(0x3a2838),
                SmoothStep(0.35f, 0.7f, strata) * (1.2f - static_cast<float>(y) / image.height));
            // The rim fades by a factor of e every 4 pixels: 0.45 at the edge, about 0.06 eight
            // pixels down.
            rock = Mix(rock, Hex(0xe08a68), 0.45f * std::exp(-(y - top) / 4.0f));
            // Softens the edge by partial cover: with top at 100.3, row 100 gets 0.7 and the rows
            // below get 1.
            image.At(x, y) = Mix(image.At(x, y), rock, Clamp01(y + 1 - top));
        }
    }
}

// Surf where the cliff meets the water.
void PaintSurf(Image& image, int horizon) {
    for (int y = horizon; y < image.height; ++y) {
        // Finds the first column from the left where the rock no longer reaches this row, looking
        // no further than half the width.
        int shore = 0;
        while (shore < image.width / 2 && CliffTop(image, shore) <= y) ++shore;
        // Foam stays within 40 pixels of the shore, where its falloff is down to about 4%, so the
        // cut does not show.
        for (int x = shore; x < std::min(image.width, shore + 40); ++x) {
            const float foam = SmoothStep(0.45f, 0.8f, ValueNoise(x / 4.0f, y / 2.0f, 67)) *
                               std::exp(-(x - shore) / 12.0f);
            image.At(x, y) = Mix(image.At(x, y), Hex(0xd8d8f0), foam * 0.8f);
        }
    }
}

void PaintTower(Image& image, const Tower& t) {
    for (int y = static_cast<int>(t.base - t.height); y < static_cast<int>(t.base); ++y) {
        const float v = (y - (t.base - t.height)) / t.height;  // 0 top, 1 base
        const float half = t.height * (0.06f + 0.04f * v);
        // Five bands, the even ones red: red at the top and at the foot, with two white bands
        // between.
        const bool red = static_cast<int>(v * 5) % 2 == 0;
        for (int x = static_cast<int>(t.x - half - 1); x <= static_cast<int>(t.x + half + 1); ++x) {
            const float across = (x + 0.5f - t.x) / half;  // -1 left, 1 right
            // Lit from the right, the side of the afterglow: 0.35 at the left edge, rising to full
            // light before the right one.
            const float lit = 0.35f + 0.65f * Clamp01(0.5f + 0.6f * across);
            const Rgb paint = red ? Hex(0xb83a3a) : Hex(0xf0e4dc);
            BlendPixel(image, x, y, Scale(Mix(paint, Hex(0xffb080), 0.25f), lit),
                       Clamp01(half + 0.5f - std::fabs(x + 0.5f - t.x)));
        }
    }
    // Gallery, lantern and cap.
    const float top = t.base - t.height, w = t.height * 0.09f;
    for (int y = static_cast<int>(top - 4); y < static_cast<int>(top); ++y)
        for (int x = static_cast<int>(t.x - w - 4); x <= static_cast<int>(t.x + w + 4); ++x)
            BlendPixel(image, x, y, Hex(0x1a1220), 1);
    for (int y = static_cast<int>(top - 18); y < static_cast<int>(top - 4); ++y)
        for (int x = static_cast<int>(t.x - w); x <= static_cast<int>(t.x + w); ++x)
            BlendPixel(image, x, y, Hex(0xfff6c8), 1);
    // The cap widens by a tenth of w + 2 per row, from a point to just short of w + 2 on each
    // side.
    for (int y = static_cast<int>(top - 28); y < static_cast<int>(top - 18); ++y) {
        const float half = (y - (top - 28)) * (w + 2) / 10;
        for (int x = static_cast<int>(t.x - half); x <= static_cast<int>(t.x + half); ++x)
            BlendPixel(image, x, y, Hex(0x1a1220), 1);
    }
    // top - 11 is the middle of the lantern's rows, top - 18 to top - 4. PaintLighthouse starts
    // the beam at the same height, so change them together.
    AddGlow(image, t.x, top - 11, 60, Hex(0xffd880), 2.0f);
    AddGlow(image, t.x, top - 11, 16, Hex(0xffffff), 1.5f);
}

// A keeper's cottage beside the tower, one window lit.
void PaintCottage(Image& image, float x, float base) {
    for (int y = static_cast<int>(base - 26); y < static_cast<int>(base); ++y)
        for (int px = static_cast<int>(x); px < static_cast<int>(x + 48); ++px)
            BlendPixel(image, px, y, Hex(0x2a1e2c), 1);
    for (int y = static_cast<int>(base - 42); y < static_cast<int>(base - 26); ++y) {
        // The gable grows 1.6 pixels a side per row; its sixteenth and last row reaches 24, just
        // the width of the 48 pixel wall.
        const float inset = (y - (base - 42)) * 1.6f;
        for (int px = static_cast<int>(x + 24 - inset); px < static_cast<int>(x + 24 + inset); ++px)
            BlendPixel(image, px, y, Hex(0x1a1018), 1);
    }
    for (int y = static_cast<int>(base - 19); y < static_cast<int>(base - 9); ++y)
        for (int px = static_cast<int>(x + 30); px < static_cast<int>(x + 38); ++px)
            BlendPixel(image, px, y, Hex(0xffc860), 1);
    AddGlow(image, x + 34, base - 14, 18, Hex(0x805020), 2.0f);
}

}  // namespace

Image PaintLighthouse(int width, int height) {
    Image image = MakeImage(width, height);
    const int horizon = static_cast<int>(height * 0.60f);
    // The extra 3 pixels sink the foot into the rock, so no sky shows beneath it.
    const Tower tower = {width * 0.17f, CliffTop(image, static_cast<int>(width * 0.17f)) + 3,
                         height * 0.26f};
    PaintDuskSky(image, horizon);
    PaintBeam(image, tower.x, tower.base - tower.height - 11, horizon);
    PaintHeadlands(image, horizon);
    // Water follows the sky, beam and headlands it mirrors and precedes the cliff, which must
    // cover its left part. The surf needs both water and rock in place.
    PaintWater(image, horizon, Hex(0x081230), 5.0f, 68);
    PaintCliff(image);
    PaintSurf(image, horizon);
    PaintCottage(image, width * 0.22f, CliffTop(image, static_cast<int>(width * 0.24f)) + 2);
    PaintTower(image, tower);
    Vignette(image, 0.35f);
    return image;
}
