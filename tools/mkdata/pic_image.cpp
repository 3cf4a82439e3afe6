/*
 * Draws with float colours and coverage masks. Shapes are first drawn into a Plane as coverage
 * from 0 to 1, with soft edges, and the plane is then painted, blurred into a glow or used as a
 * shadow on an Image. Drawing outside the picture is ignored pixel by pixel, so shapes may hang
 * over its edges. Added light may exceed 1 and is clamped only when PackBytes converts to bytes.
 * ShadowMask also darkens the area under the shape, so it belongs before the shape is painted.
 */
#include "pic_image.h"

#include <algorithm>
#include <cmath>

Image MakeImage(int width, int height, Rgb fill) {
    Image image;
    image.width = width;
    image.height = height;
    // The cast comes before the multiplication so that the product is not computed in int.
    image.pixels.assign(static_cast<std::size_t>(width) * height, fill);
    return image;
}

Plane MakePlane(int width, int height) {
    Plane plane;
    plane.width = width;
    plane.height = height;
    plane.values.assign(static_cast<std::size_t>(width) * height, 0.0f);
    return plane;
}

// 0xFF8000 gives 1, 128 / 255 = 0.502 and 0; bits above the lowest 24 are ignored.
Rgb Hex(std::uint32_t rrggbb) {
    return {((rrggbb >> 16) & 255) / 255.0f, ((rrggbb >> 8) & 255) / 255.0f,
            (rrggbb & 255) / 255.0f};
}

// `t` is not clamped: values outside 0..1 carry on past `a` or `b`, so callers limit it where that
// matters.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

namespace {

// Adding a half rounds to the nearest byte: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

std::vector<std::uint8_t> PackBytes(const Image& image, const Plane* alpha) {
    // An alpha plane of another size is dropped, and the result then has three bytes per pixel
    // instead of four.
    if (alpha && (alpha->width != image.width || alpha->height != image.height)) alpha = nullptr;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(image.width) * image.height * (alpha ? 4 : 3));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb& p = image.At(x, y);
            bytes.insert(bytes.end(), {ToByte(p.r), ToByte(p.g), ToByte(p.b)});
            if (alpha) bytes.push_back(ToByte(alpha->At(x, y)));
        }
    return bytes;
}

// The edges must differ, as their distance is the divisor; edge0 above edge1 gives a falling ramp.
// For edges 0 and 10, a value of 2.5 gives t = 0.25 and a result of 0.156.
float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

void BlendPixel(Image& image, int x, int y, Rgb colour, float alpha) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || alpha <= 0) return;
    Rgb& p = image.At(x, y);
    // Capped because Mix would overshoot the colour with an alpha above 1.
    p = Mix(p, colour, std::min(alpha, 1.0f));
}

void AddPixel(Image& image, int x, int y, Rgb colour, float amount) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || amount <= 0) return;
    Rgb& p = image.At(x, y);
    // Not clamped here, so overlapping glows keep adding up and a later darkening still finds the
    // full brightness.
    p.r += colour.r * amount;
    p.g += colour.g * amount;
    p.b += colour.b * amount;
}

void PaintMask(Image& image, const Plane& mask, Rgb colour, float alpha) {
    for (int y = 0; y < image.height && y < mask.height; ++y)
        for (int x = 0; x < image.width && x < mask.width; ++x)
            BlendPixel(image, x, y, colour, mask.At(x, y) * alpha);
}

void PaintMaskGradient(Image& image, const Plane& mask, Rgb top, Rgb bottom, int y0, int y1) {
    for (int y = 0; y < image.height && y < mask.height; ++y) {
        // Rows above y0 and below y1 get the plain end colours. The divisor is at least 1, so y0
        // equal to y1 is allowed.
        const Rgb c = Mix(top, bottom, Clamp01(static_cast<float>(y - y0) / std::max(1, y1 - y0)));
        for (int x = 0; x < image.width && x < mask.width; ++x)
            BlendPixel(image, x, y, c, mask.At(x, y));
    }
}

void GlowMask(Image& image, const Plane& mask, int radius, Rgb colour, float strength) {
    // Blurs a copy, so the caller can still paint the same mask sharply on top.
    Plane glow = mask;
    BlurPlane(glow, radius);
    for (int y = 0; y < image.height && y < glow.height; ++y)
        for (int x = 0; x < image.width && x < glow.width; ++x)
            AddPixel(image, x, y, colour, glow.At(x, y) * strength);
}

void ShadowMask(Image& image, const Plane& mask, int radius, int dx, int dy, float strength) {
    Plane shadow = MakePlane(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            // Looks back from the target to its source, so positive offsets move the shadow right
            // and down; what has no source stays 0.
            const int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < mask.width && sy < mask.height)
                shadow.At(x, y) = mask.At(sx, sy);
        }
    BlurPlane(shadow, radius);
    // Darkens by multiplying, so the picture's detail shows through. The clamp stops at black when
    // strength is above 1.
    for (int y = 0; y < image.height && y < shadow.height; ++y)
        for (int x = 0; x < image.width && x < shadow.width; ++x)
            image.At(x, y) = Scale(image.At(x, y), 1.0f - Clamp01(shadow.At(x, y) * strength));
}

// One box-blur pass along rows (step 1) or columns (step width) of n values.
static void BoxPass(float* data, int count, int stride, int radius, std::vector<float>& line) {
    line.resize(count);
    // The values are copied first because the output overwrites them while the moving window still
    // needs the old ones.
    for (int i = 0; i < count; ++i) line[i] = data[static_cast<std::size_t>(i) * stride];
    float sum = 0;
    const int width = 2 * radius + 1;
    // Positions beyond an end repeat the end value. For 3, 0, 0, 0 and radius 1 the first sum is 3
    // + 3 + 0, which gives 2.
    for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, count - 1)];
    for (int i = 0; i < count; ++i) {
        data[static_cast<std::size_t>(i) * stride] = sum / width;
        // Moves the window on by one value, so the cost does not grow with the radius.
        sum += line[std::clamp(i + radius + 1, 0, count - 1)] -
               line[std::clamp(i - radius, 0, count - 1)];
    }
}

// The rectangle holding every non-zero value, grown by a margin and clipped;
// false when the plane is all zero.
static bool Extent(const Plane& plane, int margin, int& x0, int& y0, int& x1, int& y1) {
    // Starts inside out, so x1 is still -1 if no value differs from zero.
    x0 = plane.width, y0 = plane.height, x1 = -1, y1 = -1;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            if (plane.At(x, y) != 0)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    if (x1 < 0) return false;
    x0 = std::max(0, x0 - margin), y0 = std::max(0, y0 - margin);
    x1 = std::min(plane.width - 1, x1 + margin), y1 = std::min(plane.height - 1, y1 + margin);
    return true;
}

void BlurPlane(Plane& plane, int radius) {
    if (radius < 1 || plane.width == 0 || plane.height == 0) return;
    // Three box passes of half the radius come close to a Gaussian. Radius 8 gives r = 4 and a
    // reach of 12.
    const int r = std::max(1, radius / 2);
    // Only where the blur can reach: three passes spread a value 3r far.
    int x0, y0, x1, y1;
    // The margin exceeds the reach by two, so the rectangle ends in zeros and BoxPass repeats
    // nothing but zeros there, except where the plane's own border cuts it.
    if (!Extent(plane, 3 * r + 2, x0, y0, x1, y1)) return;
    std::vector<float> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = y0; y <= y1; ++y) BoxPass(&plane.At(x0, y), x1 - x0 + 1, 1, r, line);
        // Neighbours in a column lie a whole plane width apart, even though only the rectangle is
        // blurred.
        for (int x = x0; x <= x1; ++x) BoxPass(&plane.At(x, y0), y1 - y0 + 1, plane.width, r, line);
    }
}

// BlurPlane works on single values, so each colour channel is taken out, blurred and put back.
void BlurImage(Image& image, int radius) {
    Plane channel[3];
    for (int c = 0; c < 3; ++c) {
        channel[c] = MakePlane(image.width, image.height);
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            channel[c].values[i] =
                c == 0 ? image.pixels[i].r : (c == 1 ? image.pixels[i].g : image.pixels[i].b);
        BlurPlane(channel[c], radius);
    }
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = {channel[0].values[i], channel[1].values[i], channel[2].values[i]};
}

Plane DilatePlane(const Plane& plane, int radius) {
    // Writes to a separate plane, because values already grown would otherwise grow again.
    Plane out = MakePlane(plane.width, plane.height);
    int x0, y0, x1, y1;
    if (!Extent(plane, radius + 1, x0, y0, x1, y1)) return out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= plane.width || sy >= plane.height) continue;
                    // A round brush with a soft rim: for radius 2, a neighbour at distance 1
                    // counts fully, one at 2 by half, and the corner at 2.83 not at all.
                    const float fall =
                        Clamp01(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                    best = std::max(best, plane.At(sx, sy) * fall);
                }
            out.At(x, y) = best;
        }
    return out;
}

static void Cover(Plane& mask, int x, int y, float value) {
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) return;
    // Keeps the larger coverage, so overlapping shapes join without a brighter seam. The clamp
    // lets the shape functions pass in plain distances.
    mask.At(x, y) = std::max(mask.At(x, y), Clamp01(value));
}

void MaskRoundedRect(Plane& mask, float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // Half the size of the inner rectangle on which the corner circles are centred; this needs a
    // radius of at most half the shorter side.
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    for (int y = static_cast<int>(top) - 1; y <= static_cast<int>(bottom) + 1; ++y)
        for (int x = static_cast<int>(left) - 1; x <= static_cast<int>(right) + 1; ++x) {
            // Measured from the pixel's centre. From 0 to 10 with radius 2, pixel 9 at mid-height
            // has qx = 1.5 and full coverage, and pixel 10 has 2.5 and none.
            const float qx = std::max(std::fabs(x + 0.5f - cx) - hx, 0.0f);
            const float qy = std::max(std::fabs(y + 0.5f - cy) - hy, 0.0f);
            Cover(mask, x, y, radius + 0.5f - std::sqrt(qx * qx + qy * qy));
        }
}

void MaskCircle(Plane& mask, float cx, float cy, float radius) {
    for (int y = static_cast<int>(cy - radius) - 1; y <= static_cast<int>(cy + radius) + 1; ++y)
        for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1;
             ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 over the one pixel around the rim and is 0.5 exactly on
            // it.
            Cover(mask, x, y, radius + 0.5f - d);
        }
}

void MaskLine(Plane& mask, float x0, float y0, float x1, float y1, float width) {
    const float half = width / 2, dx = x1 - x0, dy = y1 - y0;
    // The lower bound lets both ends coincide: t is then 0, and the line becomes a dot of the
    // given width.
    const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
    const int minX = static_cast<int>(std::min(x0, x1) - half) - 1,
              maxX = static_cast<int>(std::max(x0, x1) + half) + 1;
    const int minY = static_cast<int>(std::min(y0, y1) - half) - 1,
              maxY = static_cast<int>(std::max(y0, y1) + half) + 1;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // The nearest point along the line, held between its ends, which makes the ends round.
            const float t = Clamp01((px * dx + py * dy) / length2);
            const float d = std::hypot(px - t * dx, py - t * dy);
            Cover(mask, x, y, half + 0.5f - d);
        }
}

static bool InsidePolygon(const std::vector<float>& xy, float x, float y) {
    bool inside = false;
    const std::size_t n = xy.size() / 2;
    // `j` starts at the last point, so the closing edge is counted without repeating the first
    // point.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // Counts the edges crossed to the right of the point; an odd number means inside, so an
        // area covered twice is a hole. The first test already rules out level edges, for which
        // the division would be by zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

void MaskPolygon(Plane& mask, const std::vector<float>& xy) {
    // Fewer than three points enclose no area.
    if (xy.size() < 6) return;
    float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        minX = std::min(minX, xy[i]);
        maxX = std::max(maxX, xy[i]);
        minY = std::min(minY, xy[i + 1]);
        maxY = std::max(maxY, xy[i + 1]);
    }
    for (int y = static_cast<int>(minY) - 1; y <= static_cast<int>(maxY) + 1; ++y)
        for (int x = static_cast<int>(minX) - 1; x <= static_cast<int>(maxX) + 1; ++x) {
            int hits = 0;
            // Samples a 4 by 4 grid in each pixel, so 8 hits give a coverage of 0.5. Sample 5 sits
            // at 0.375, 0.375.
            for (int s = 0; s < 16; ++s)
                hits += InsidePolygon(xy, x + (s % 4 + 0.5f) / 4, y + (s / 4 + 0.5f) / 4);
            if (hits) Cover(mask, x, y, hits / 16.0f);
        }
}

void AddGlow(Image& image, float cx, float cy, float radius, Rgb colour, float power) {
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
            // Distance as a share of the radius, which must not be zero. A higher power draws the
            // light in: halfway out, power 2 leaves a quarter.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d < 1) AddPixel(image, x, y, colour, std::pow(1 - d, power));
        }
}

void FillVertical(Image& image, Rgb top, Rgb bottom) {
    for (int y = 0; y < image.height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a picture of one row gets
        // `top`.
        const Rgb c = Mix(top, bottom, static_cast<float>(y) / std::max(1, image.height - 1));
        for (int x = 0; x < image.width; ++x) image.At(x, y) = c;
    }
}

Image Resize(const Image& image, int width, int height) {
    Image out = MakeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Lines up pixel centres, not corners: going from 4 to 2 pixels, target 0 lands at 0.5
            // and mixes sources 0 and 1 equally. The clamp keeps the border from reading outside,
            // and the source must not be empty.
            const float sx =
                std::clamp((x + 0.5f) * image.width / width - 0.5f, 0.0f, image.width - 1.0f);
            const float sy =
                std::clamp((y + 0.5f) * image.height / height - 0.5f, 0.0f, image.height - 1.0f);
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
            const int x1 = std::min(x0 + 1, image.width - 1),
                      y1 = std::min(y0 + 1, image.height - 1);
            const float tx = sx - x0, ty = sy - y0;
            out.At(x, y) = Mix(Mix(image.At(x0, y0), image.At(x1, y0), tx),
                               Mix(image.At(x0, y1), image.At(x1, y1), tx), ty);
        }
    return out;
}

void Vignette(Image& image, float strength) {
    const float cx = image.width / 2.0f, cy = image.height / 2.0f;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Scaled so that dx and dy are about 1 at the edges. With strength 0.4 a corner keeps
            // 0.6 of its light and the middle of an edge 0.8.
            const float dx = (x - cx) / cx, dy = (y - cy) / cy;
            image.At(x, y) =
                Scale(image.At(x, y), 1.0f - strength * Clamp01((dx * dx + dy * dy) / 2));
        }
}
