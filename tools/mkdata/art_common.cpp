/*
 * Paints the pieces the larger pictures are put together from, straight onto the caller's image,
 * keeping no state between calls. Texts, panels and the walls and line of the game scene first
 * become coverage masks as large as the image; shadow, glow and colour are then laid through them
 * from back to front, so the order of the passes matters. PaintWordmark is PaintHeadline with
 * fixed words and colours. PaintGameScene fits a small PaintAurora picture, the walls, the open
 * line and the monsters into one rectangle.
 */
#include "art_common.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art_levels.h"
#include "art_pictures.h"
#include "pic_noise.h"

// These constants are visible to other sources only because the header declares them extern;
// without that include, const would keep them local here.
const Rgb InkNight = Hex(0x06061c);
const Rgb InkDusk = Hex(0x2a1048);
const Rgb Neon = Hex(0x3ce8ff);
const Rgb Rose = Hex(0xff4fc8);
const Rgb Gold = Hex(0xffc640);
const Rgb Paper = Hex(0xe8e4ff);

void DrawText(Image& image, const std::string& text, int x, int y, const TextStyle& style) {
    Plane mask = MakePlane(image.width, image.height);
    MaskText(mask, text, style.font, style.size, x, y, style.align);
    // Softness follows the type size but stays at least 2: size 20 gives 2, size 48 gives 4.
    // Shadow and glow come before the letters, which must lie on top.
    const int soft = std::max(2, style.size / 10);
    if (style.shadow > 0) ShadowMask(image, mask, soft, soft / 2 + 1, soft / 2 + 1, style.shadow);
    if (style.glow > 0) GlowMask(image, mask, soft * 4, style.glowColour, style.glow);
    PaintMask(image, mask, style.colour);
}

void PaintBackdrop(Image& image) {
    FillVertical(image, InkNight, InkDusk);
    // Slow clouds of colour so the gradient has some depth.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Noise under the lower SmoothStep bound adds nothing, so the clouds stay in patches;
            // the two colours use different seeds and scales and drift apart.
            const float n = Fbm(x / 180.0f, y / 140.0f, 4, 7);
            AddPixel(image, x, y, Hex(0x3a1670), 0.35f * SmoothStep(0.45f, 0.8f, n));
            AddPixel(image, x, y, Hex(0x0a3050),
                     0.30f * SmoothStep(0.5f, 0.85f, Fbm(x / 150.0f, y / 200.0f, 4, 19)));
        }
    Random random(42);
    // One star to 900 pixels keeps the density equal at any size: 640 by 480 gives 341.
    const int stars = image.width * image.height / 900;
    for (int i = 0; i < stars; ++i) {
        const float x = random.Range(0, static_cast<float>(image.width));
        const float y = random.Range(0, static_cast<float>(image.height));
        // The cube makes bright stars rare: a draw of 0.5 becomes 0.125.
        const float light = std::pow(random.Uniform(), 3.0f);
        AddGlow(image, x, y, 1.5f + 2.5f * light, Mix(Paper, Neon, random.Uniform()), 1.5f);
        AddPixel(image, static_cast<int>(x), static_cast<int>(y), Paper, 0.2f + 0.6f * light);
    }
    // Centred below the bottom edge, so only the upper part of the glow rises into the picture.
    AddGlow(image, image.width / 2.0f, image.height * 1.15f, image.width * 0.75f,
            Scale(Rose, 0.35f), 2.0f);
}

void PaintHeadline(Image& image, const std::string& text, int cx, int baseline, int size, Rgb top,
                   Rgb bottom, Rgb glow) {
    Plane mask = MakePlane(image.width, image.height);
    MaskText(mask, text, FontStyle::Bold, size, cx, baseline, Align::Centre);
    const int outline = std::max(2, size / 28);
    // The widened letters serve glow, shadow and dark outline; the gradient then goes through the
    // original mask and leaves the outline showing around it.
    Plane outer = DilatePlane(mask, outline);
    GlowMask(image, outer, size / 5, glow, 0.9f);
    ShadowMask(image, outer, size / 16, size / 24, size / 20, 0.8f);
    PaintMask(image, outer, Hex(0x180628));
    // Takes capitals as three quarters of the type size: baseline 200 and size 80 put the
    // gradient's start at 140.
    const int capTop = baseline - size * 3 / 4;
    PaintMaskGradient(image, mask, top, bottom, capTop, baseline);
    // A light edge along the upper third of the letters.
    Plane upper = mask;
    // Keeps only pixels in the upper third whose neighbour above is not covered, the top edges of
    // strokes. The test reads mask while upper is being cleared; reading upper would see rows
    // already changed. With capTop 140 and baseline 200, everything below row 160 goes.
    for (int y = 0; y < upper.height; ++y)
        for (int x = 0; x < upper.width; ++x)
            if (y > capTop + (baseline - capTop) / 3 || (y > 0 && mask.At(x, y - 1) > 0.5f))
                upper.At(x, y) = 0;
    PaintMask(image, upper, Hex(0xffffff), 0.5f);
}

void PaintWordmark(Image& image, int cx, int baseline, int size) {
    PaintHeadline(image, "Quillory", cx, baseline, size, Hex(0xfff6c0), Hex(0xe8641c), Neon);
}

void PaintPanel(Image& image, float left, float top, float right, float bottom, bool highlighted) {
    // Dividing by 2.2 keeps the radius under half the height, so the corners never meet: 22 pixels
    // high gives 10. From about 40 pixels on it stays at 18.
    const float radius = std::min((bottom - top) / 2.2f, 18.0f);
    Plane body = MakePlane(image.width, image.height);
    MaskRoundedRect(body, left, top, right, bottom, radius);
    Plane inner = MakePlane(image.width, image.height);
    // Inset and radius shrink by the same 2 pixels, so the rim has an even width round the corners
    // too.
    MaskRoundedRect(inner, left + 2, top + 2, right - 2, bottom - 2, radius - 2);
    Plane rim = body;
    for (std::size_t i = 0; i < rim.values.size(); ++i)
        rim.values[i] = Clamp01(body.values[i] - inner.values[i]);
    if (highlighted) {
        GlowMask(image, body, 22, Neon, 0.55f);
        PaintMaskGradient(image, body, Hex(0x8ff6ff), Hex(0x1a7fd8), static_cast<int>(top),
                          static_cast<int>(bottom));
        PaintMask(image, rim, Hex(0xe8ffff), 0.9f);
    } else {
        ShadowMask(image, body, 6, 3, 4, 0.5f);
        PaintMaskGradient(image, body, Hex(0x2a2160), Hex(0x140f38), static_cast<int>(top),
                          static_cast<int>(bottom));
        PaintMask(image, rim, Hex(0x6a5ab8), 0.7f);
    }
}

namespace {

// Claimed regions as rectilinear polygons in units of the scene (0 to 1),
// as a player's lines leave them.
const std::vector<std::vector<float>> ClaimedRegions = {
    {0, 0, 0.40f, 0, 0.40f, 0.30f, 0.22f, 0.30f, 0.22f, 0.64f, 0.31f, 0.64f, 0.31f, 1, 0, 1},
    {0.64f, 0.70f, 1, 0.70f, 1, 1, 0.64f, 1},
    {0.72f, 0, 1, 0, 1, 0.38f, 0.86f, 0.38f, 0.86f, 0.20f, 0.72f, 0.20f},
};
// The open line from a wall to the player.
const std::vector<float> OpenLine = {0.40f, 0.14f, 0.56f, 0.14f, 0.56f, 0.47f, 0.63f, 0.47f};

std::vector<float> Place(const std::vector<float>& points, float left, float top, float w,
                         float h) {
    std::vector<float> out(points.size());
    // Numbers come in pairs, x then y; shares of the scene become pixels in the image.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        out[i] = left + points[i] * w;
        out[i + 1] = top + points[i + 1] * h;
    }
    return out;
}

void MaskPath(Plane& mask, const std::vector<float>& xy, bool closed, float width) {
    const std::size_t n = xy.size() / 2;
    // A closed path gets one more round, in which the modulo joins the last point to the first:
    // four points give four segments closed and three open. An empty path draws nothing.
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        const std::size_t j = (i + 1) % n;
        MaskLine(mask, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], width);
    }
}

}  // namespace

void PaintGameScene(Image& image, int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    // Painted at the rectangle's own size, so its pixel 0, 0 belongs at left, top; the mixing loop
    // subtracts that offset.
    const Image hidden = PaintAurora(w, h);
    Plane claimed = MakePlane(image.width, image.height),
          walls = MakePlane(image.width, image.height);
    for (const auto& region : ClaimedRegions) {
        const std::vector<float> xy =
            Place(region, static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                  static_cast<float>(h));
        MaskPolygon(claimed, xy);
        MaskPath(walls, xy, true, 2.0f);
    }
    // Replaces whatever was in the rectangle, black where unclaimed and the picture where claimed.
    // The rectangle must lie within the image, as no bounds are tested here.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.At(x, y) = Mix(Hex(0x000000), hidden.At(x - left, y - top), claimed.At(x, y));
    // The frame's four bars, 3 pixels thick, join the region outlines in one mask, so glow and
    // colour treat them as a single connected wall.
    MaskRoundedRect(walls, static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(right), static_cast<float>(top + 3), 0);
    MaskRoundedRect(walls, static_cast<float>(left), static_cast<float>(bottom - 3),
                    static_cast<float>(right), static_cast<float>(bottom), 0);
    MaskRoundedRect(walls, static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(left + 3), static_cast<float>(bottom), 0);
    MaskRoundedRect(walls, static_cast<float>(right - 3), static_cast<float>(top),
                    static_cast<float>(right), static_cast<float>(bottom), 0);
    GlowMask(image, walls, 8, Hex(0x2050ff), 0.6f);
    PaintMask(image, walls, Hex(0x2a3cff));

    Plane line = MakePlane(image.width, image.height);
    const std::vector<float> path =
        Place(OpenLine, static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
              static_cast<float>(h));
    MaskPath(line, path, false, 2.0f);
    GlowMask(image, line, 6, Paper, 0.5f);
    PaintMask(image, line, Hex(0xffffff));
    // The player stands at the line's last point: a 9 by 9 white square with one black pixel in
    // the middle, painted over the line's end.
    const float px = path[path.size() - 2], py = path[path.size() - 1];
    AddGlow(image, px, py, 14, Paper, 2.0f);
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
            BlendPixel(image, static_cast<int>(px) + x, static_cast<int>(py) + y, Hex(0xffffff), 1);
    BlendPixel(image, static_cast<int>(px), static_cast<int>(py), Hex(0x000000), 1);

    const float s = h / 4.0f;
    // All four positions lie in open ground outside ClaimedRegions; check them again if a region
    // or a position moves.
    PaintMonster(image, 1, left + 0.47f * w, top + 0.78f * h, s);
    PaintMonster(image, 4, left + 0.74f * w, top + 0.54f * h, s);
    PaintMonster(image, 2, left + 0.47f * w, top + 0.34f * h, s * 0.9f);
    PaintMonster(image, 0, left + 0.91f * w, top + 0.55f * h, s * 0.6f);
}
