// A city by the river at night: a moon over three rows of towers fading into
// the haze of their own light, lit windows, a needle tower, the river
// mirroring it all.
#include <algorithm>
#include <cmath>

#include "art_levels.h"
#include "art_scenery.h"
#include "pic_noise.h"

namespace {

// The look of one row of towers. PaintCityNight fills it by position, so the order of the fields
// matters.
struct Row {
    float minHeight, maxHeight, minWidth, maxWidth;  // in pixels
    Rgb wall;
    float windows;  // share of windows lit
    float window;   // window cell size
};

void PaintNightSky(Image& image, int horizon) {
    const std::vector<Rgb> stops = {Hex(0x04061a), Hex(0x0c1640), Hex(0x2a2660), Hex(0x7a3c6c),
                                    Hex(0xd07a5a)};
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float u = static_cast<float>(x) / image.width,
                        v = static_cast<float>(y) / horizon;
            // The power holds back the warm stops until close to the horizon: halfway down, 0.5
            // becomes about 0.22.
            const Rgb c = Ramp(stops, std::pow(v, 2.2f));
            const float cloud = SmoothStep(0.55f, 0.8f, Fbm(u * 3, v * 8, 5, 71)) * 0.35f;
            image.At(x, y) = Mix(c, Hex(0x3a3060), cloud);
        }
    PaintStarField(image, horizon * 2 / 3, 320, 72);
    const float mx = image.width * 0.2f, my = image.height * 0.16f, mr = image.height * 0.045f;
    // The halo goes on before the disc, which then covers its bright centre.
    AddGlow(image, mx, my, mr * 6, Hex(0x404870), 2.0f);
    for (int y = static_cast<int>(my - mr - 1); y <= static_cast<int>(my + mr + 1); ++y)
        for (int x = static_cast<int>(mx - mr - 1); x <= static_cast<int>(mx + mr + 1); ++x) {
            const float d = std::hypot(x + 0.5f - mx, y + 0.5f - my);
            const float maria = 0.85f + 0.15f * Fbm(x / 9.0f, y / 9.0f, 3, 73);
            // Coverage falls from 1 to 0 over the one pixel around the radius, which smooths the
            // rim; the loops reach a pixel beyond the radius to include it.
            BlendPixel(image, x, y, Scale(Hex(0xfff4dc), maria), Clamp01(mr + 0.5f - d));
        }
}

// One row of towers along the skyline, with their lit windows.
void PaintRow(Image& image, int ground, const Row& row, std::uint32_t seed) {
    Random random(seed);
    // Starts up to one tower width left of the picture, so the first tower can be cut by the edge
    // like the last.
    for (float x = -random.Range(0, row.maxWidth); x < image.width;) {
        // The declarators are evaluated in order, width before height. Adding or moving a draw
        // changes every tower after it.
        const float w = random.Range(row.minWidth, row.maxWidth),
                    h = random.Range(row.minHeight, row.maxHeight);
        const int left = static_cast<int>(x), right = static_cast<int>(x + w),
                  top = static_cast<int>(ground - h);
        const bool stepped = random.Uniform() < 0.3f, mast = random.Uniform() < 0.25f;
        for (int y = std::max(0, top); y < ground; ++y)
            for (int px = std::max(0, left); px < std::min(image.width, right); ++px) {
                // A stepped tower loses a fifth of its width on both sides over its top 15%: with
                // w 40 and h 100, 8 pixels a side for 15 rows.
                const bool cut = stepped && y < top + h * 0.15f &&
                                 (px < left + w * 0.2f || px >= right - w * 0.2f);
                if (cut) continue;
                const int cx = static_cast<int>((px - left) / row.window),
                          cy = static_cast<int>((y - top) / row.window);
                // The pane fills the right and lower part of its cell and the wall takes the rest.
                // With a cell of 5, offsets 3 and 4 pass in both directions, a pane of 2 by 2
                // pixels; the last two tests keep the tower's sides plain.
                const bool inWindow = std::fmod(px - left, row.window) > row.window * 0.45f &&
                                      std::fmod(y - top, row.window) > row.window * 0.4f &&
                                      px > left + 2 && px < right - 2;
                // Hashed by cell and not by pixel, so a window is lit or dark as a whole; left * 7
                // gives towers different patterns.
                const float on = HashNoise(cx + left * 7, cy, seed);
                Rgb c = row.wall;
                // The comparison becomes 0 or 1, so Mix picks the warm or the cold colour outright
                // and never a blend.
                if (inWindow && on < row.windows)
                    c = Mix(Hex(0xffc870), Hex(0xc8e0ff), HashNoise(cx, cy + top, seed + 1) < 0.3f);
                image.At(px, y) = c;
            }
        if (mast) {
            const float mx = x + w / 2;
            for (int y = std::max(0, static_cast<int>(top - h * 0.25f)); y < top; ++y)
                BlendPixel(image, static_cast<int>(mx), y, row.wall, 1);
            AddGlow(image, mx, top - h * 0.25f, 5, Hex(0xff3020), 1.5f);
        }
        // The gap may be -2, a slight overlap. A row's minWidth must stay above 2, or x might stop
        // advancing and the loop not end.
        x += w + random.Range(-2.0f, 6.0f);
    }
}

// The landmark: a needle with a lit pod, standing above the rest.
void PaintNeedle(Image& image, float x, int ground, float height, Rgb wall) {
    const float top = ground - height;
    for (int y = static_cast<int>(top); y < ground; ++y) {
        const float v = (y - top) / height;
        // Half the shaft's width, from 1.5 pixels at the tip to 6.5 at the ground.
        const float half = 1.5f + 5 * v;
        for (int px = static_cast<int>(x - half - 1); px <= static_cast<int>(x + half + 1); ++px)
            BlendPixel(image, px, y, wall, Clamp01(half + 0.5f - std::fabs(px + 0.5f - x)));
    }
    const float pod = top + height * 0.22f;
    for (int y = static_cast<int>(pod - 9); y < static_cast<int>(pod + 9); ++y) {
        // An ellipse 22 pixels to each side and 9 up and down. Truncation can put the first row
        // just outside it, and the max keeps the root from a negative number there.
        const float half = 22 * std::sqrt(std::max(0.0f, 1 - std::pow((y - pod) / 9, 2.0f)));
        for (int px = static_cast<int>(x - half); px <= static_cast<int>(x + half); ++px)
            BlendPixel(image, px, y, std::fabs(y - pod) < 2 ? Hex(0xfff0c0) : wall, 1);
    }
    AddGlow(image, x, pod, 40, Hex(0x604020), 2.0f);
    AddGlow(image, x, top, 7, Hex(0xff3020), 1.5f);
}

}  // namespace

Image PaintCityNight(int width, int height) {
    Image image = MakeImage(width, height);
    const int ground = static_cast<int>(height * 0.70f);
    // Painted from back to front on one ground line. The rows get lower as they come nearer, at
    // most 150, 120 and 80 pixels, so the farther roofs can show above them.
    PaintNightSky(image, ground);
    // Far rows paler: the haze holds the city's own light.
    PaintRow(image, ground, {60, 150, 26, 50, Hex(0x4a3460), 0.25f, 5}, 74);
    AddGlow(image, width * 0.5f, static_cast<float>(ground), width * 0.6f, Hex(0x301a20), 1.5f);
    // Between the rows on purpose: in front of the far towers and their haze, behind the two
    // nearer rows.
    PaintNeedle(image, width * 0.64f, ground, height * 0.52f, Hex(0x1c1430));
    PaintRow(image, ground, {40, 120, 30, 64, Hex(0x241a3c), 0.35f, 7}, 75);
    PaintRow(image, ground, {20, 80, 40, 90, Hex(0x0c0a18), 0.45f, 9}, 76);
    PaintWater(image, ground, Hex(0x05081a), 4.0f, 77);
    // The embankment: a dark line and its lamps.
    PaintBelow(
        image, [&](int) { return static_cast<float>(ground); }, ground + 4, Hex(0x08060e));
    // Sixteen lamps, each in the middle of its share of the width: at 640 pixels they stand at 20,
    // 60 and so on to 620.
    for (int i = 0; i < 16; ++i)
        AddGlow(image, (i + 0.5f) * width / 16.0f, ground + 1.0f, 8, Hex(0xffc060), 2.0f);
    Vignette(image, 0.3f);
    return image;
}
