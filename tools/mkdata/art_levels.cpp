// The level pictures, each the reward of a level, growing richer from one
// level to the next: a fractal, a mountain lake, a lighthouse on the coast, a
// city at night, a ringed planet in deep space.
#include <algorithm>
#include <cmath>

#include "art_levels.h"
#include "art_pictures.h"
#include "pic_noise.h"

namespace {

// The classic fractal palette: night blue, sky, white, amber, dark.
Rgb FractalRamp(float t) {
    static const Rgb stops[] = {Hex(0x000764), Hex(0x206bcb), Hex(0xedffff),
                                Hex(0xffaa00), Hex(0x200a02), Hex(0x000764)};
    t = t - std::floor(t);
    const float at = t * 5;
    const int i = std::min(4, static_cast<int>(at));
    return Mix(stops[i], stops[i + 1], at - i);
}

// Smooth escape count at a point of the plane, -1 inside the set.
float EscapeCount(double cr, double ci) {
    // The main cardioid and the period-2 bulb never escape: skip the loop.
    const double q = (cr - 0.25) * (cr - 0.25) + ci * ci;
    if (q * (q + (cr - 0.25)) <= ci * ci / 4 || (cr + 1) * (cr + 1) + ci * ci <= 1.0 / 16)
        return -1;
    double zr = 0, zi = 0;
    const int limit = 700;
    for (int n = 0; n < limit; ++n) {
        const double zr2 = zr * zr, zi2 = zi * zi;
        if (zr2 + zi2 > 256.0)
            return static_cast<float>(n + 1 - std::log2(std::log2(zr2 + zi2) / 2));
        zi = 2 * zr * zi + ci;
        zr = zr2 - zi2 + cr;
    }
    return -1;
}

// The spiral valley of the Mandelbrot set, with 2 x 2 samples per pixel.
Image PaintFractal(int width, int height) {
    Image image = MakeImage(width, height);
    const double centreX = -0.7436438870, centreY = 0.1318259040, span = 0.0105;
    const double step = span / width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb sum = {0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const double px = centreX + (x - width / 2.0 + 0.25 + 0.5 * (s & 1)) * step;
                const double py = centreY + (y - height / 2.0 + 0.25 + 0.5 * (s >> 1)) * step;
                const float n = EscapeCount(px, py);
                const Rgb c = n < 0 ? Hex(0x02030c) : FractalRamp(std::sqrt(n) * 0.22f + 0.1f);
                sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
            }
            image.At(x, y) = sum;
        }
    return image;
}

}  // namespace

Image PaintLevel(int number, int width, int height) {
    switch (number) {
    case 1: return PaintFractal(width, height);
    case 2: return PaintLandscape(width, height);
    case 3: return PaintLighthouse(width, height);
    case 4: return PaintCityNight(width, height);
    default: return PaintStarscape(width, height);
    }
}
