// The title's own picture: northern lights over snowy hills, pines on the
// near slope, a frozen lake holding the glow.
#include <algorithm>
#include <cmath>

#include "art_levels.h"
#include "art_scenery.h"
#include "pic_noise.h"

namespace {

void PaintAuroraSky(Image& image, int horizon) {
    const std::vector<Rgb> stops = {Hex(0x02030e), Hex(0x06122c), Hex(0x0c2440), Hex(0x1a3a52)};
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < image.width; ++x)
            image.At(x, y) = Ramp(stops, static_cast<float>(y) / horizon);
    PaintStarField(image, horizon, image.width * horizon / 700, 81);
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float u = static_cast<float>(x) / image.width;
            // The curtain's lower edge winds across the sky; rays rise from it.
            const float edge = image.height * (0.25f + 0.07f * std::sin(u * 5.5f + 1) +
                                               0.06f * Fbm(u * 3, 0.5f, 4, 82));
            // Signed height over the curtain's edge, in units of 0.28 of the picture's height: y
            // grows downwards, so positive is higher in the sky.
            const float above = (edge - y) / (image.height * 0.28f);
            // At -0.5 the falloff below is already exp(-7.5), about 0.0006, so the skip leaves no
            // visible step.
            if (above < -0.5f) continue;
            // Both branches give 1 at the edge itself, so they join without a seam; the light dies
            // quickly below and slowly above, where one full unit still leaves exp(-2.2), about
            // 0.11.
            const float curtain =
                above < 0 ? std::exp(-above * above * 30) : std::exp(-above * 2.2f);
            // The noise runs fast across and slowly upwards, which stretches it into upright
            // streaks.
            const float rays = 0.45f + 0.55f * Fbm(u * 60, above * 0.8f, 3, 83);
            const float fold = 0.6f + 0.4f * std::sin(u * 23 + 4 * Fbm(u * 4, 1, 3, 84));
            const float light = curtain * rays * fold * 0.9f;
            // Green at the edge and below it, wholly violet from 1 / 1.2, about 0.83 units up.
            AddPixel(image, x, y, Mix(Hex(0x40ff9c), Hex(0x9a48ff), Clamp01(above * 1.2f)), light);
        }
}

// Snowy hills in three rows, the far ones blue with distance.
void PaintHills(Image& image, int horizon) {
    // Far to near, so each nearer row, set 4% of the height lower, covers the foot of the one
    // behind.
    for (int layer = 0; layer < 3; ++layer) {
        const float rise = image.height * (0.10f + 0.05f * layer);
        const Rgb snow = Mix(Hex(0x3a5a78), Hex(0x0e1828), layer / 2.0f);
        PaintBelow(
            image,
            [&](int x) {
                const float u = static_cast<float>(x) / image.width;
                return horizon + layer * image.height * 0.04f -
                       rise * Fbm(u * (2 + layer), layer * 5.0f, 5, 85 + layer);
            },
            horizon + static_cast<int>(image.height * 0.1f), snow);
    }
}

}  // namespace

// PaintGameScene also calls this at the size of its playfield, so the layout is given in shares of
// width and height.
Image PaintAurora(int width, int height) {
    Image image = MakeImage(width, height);
    const int horizon = static_cast<int>(height * 0.62f), shore = static_cast<int>(height * 0.72f);
    PaintAuroraSky(image, horizon);
    PaintHills(image, horizon);
    Random random(86);
    for (int i = 0; i < 22; ++i) {
        // Drawn in its own statement: two draws inside one argument list would have no fixed
        // order, and the pines could differ between compilers.
        const float x = random.Range(0.0f, static_cast<float>(width));
        PaintPine(image, x, shore + 2.0f, height * random.Range(0.08f, 0.2f), Hex(0x03060c));
    }
    PaintWater(image, shore, Hex(0x0a1424), 1.5f, 87);
    Vignette(image, 0.35f);
    return image;
}
