// The publisher's and the makers' logos, on black for the column wipe.
#include <cmath>
#include <string>

#include "art_common.h"
#include "art_pictures.h"
#include "picture_texts.h"

namespace {

constexpr int Width = 640, Height = 480;
constexpr float Pi = 3.14159265f;

// Capitals with extra space between them, centred on cx.
void MaskSpaced(Plane& mask, const std::string& text, FontStyle style, int size, int tracking,
                int cx, int baseline) {
    // The first pass measures the text and drops the space after the last letter, which would push
    // the line off centre. Three letters 10 wide with tracking 4 give 38, so drawing starts at cx
    // - 19. The second pass must use the same advance.
    int total = 0;
    for (char c : text) total += TextWidth(std::string(1, c), style, size) + tracking;
    total -= tracking;
    int x = cx - total / 2;
    for (char c : text) {
        MaskText(mask, std::string(1, c), style, size, x, baseline, Align::Left);
        x += TextWidth(std::string(1, c), style, size) + tracking;
    }
}

// A ring with a rising sun over three waves: the river in the name.
void PaintEmblem(Image& image, float cx, float cy, float radius) {
    Plane ring = MakePlane(Width, Height), inner = MakePlane(Width, Height),
          art = MakePlane(Width, Height);
    MaskCircle(ring, cx, cy, radius);
    // Subtracting this smaller disc from the larger one leaves a band 7 pixels wide.
    MaskCircle(inner, cx, cy, radius - 7);
    for (std::size_t i = 0; i < ring.values.size(); ++i)
        ring.values[i] = Clamp01(ring.values[i] - inner.values[i]);
    MaskCircle(art, cx, cy - radius * 0.12f, radius * 0.3f);
    for (int wave = 0; wave < 3; ++wave) {
        const float y = cy + radius * (0.28f + 0.17f * wave);
        // Half the chord at this height of a circle 14 pixels inside the rim, so the waves end
        // before the ring. With radius 92 the first wave gets about 74 and the third about 53. The
        // max keeps the root from a negative argument.
        const float half =
            std::sqrt(std::max(0.0f, (radius - 14) * (radius - 14) - (y - cy) * (y - cy)));
        float lastX = cx - half, lastY = y;
        for (int s = 1; s <= 24; ++s) {
            const float x = cx - half + 2 * half * s / 24.0f;
            // Each wave is shifted by one radian against the one above, so the three do not run in
            // step.
            const float wy = y + 4.5f * std::sin((x - cx) / radius * 3 * Pi + wave);
            MaskLine(art, lastX, lastY, x, wy, 5);
            lastX = x, lastY = wy;
        }
    }
    // The glow goes down before the shape itself, which then keeps a crisp edge on top of it; the
    // art below follows the same order.
    GlowMask(image, ring, 18, Scale(Gold, 0.8f), 0.6f);
    PaintMaskGradient(image, ring, Hex(0xfff0b8), Hex(0xc07818), static_cast<int>(cy - radius),
                      static_cast<int>(cy + radius));
    GlowMask(image, art, 10, Scale(Gold, 0.6f), 0.4f);
    PaintMaskGradient(image, art, Hex(0xffe890), Hex(0xd06a20),
                      static_cast<int>(cy - radius * 0.5f), static_cast<int>(cy + radius));
}

}  // namespace

Image PaintPublisherLogo() {
    Image image = MakeImage(Width, Height);
    PaintEmblem(image, Width / 2.0f, 170, 92);
    Plane name = MakePlane(Width, Height);
    MaskSpaced(name, "OSTREVANE", FontStyle::Bold, 54, 10, Width / 2, 352);
    GlowMask(image, name, 16, Hex(0x4070c0), 0.5f);
    PaintMaskGradient(image, name, Hex(0xffffff), Hex(0x8890a8), 352 - 40, 352);
    Plane line = MakePlane(Width, Height);
    // Runs from 170 to 470 and so is centred on 320, like the name above it and the tag below.
    MaskLine(line, 170, 376, 470, 376, 1.5f);
    PaintMask(image, line, Hex(0xc09040));
    Plane tag = MakePlane(Width, Height);
    MaskSpaced(tag, "SOFTWARE", FontStyle::Regular, 16, 9, Width / 2, 404);
    PaintMask(image, tag, Hex(0xd8c8a0));
    return image;
}

Image PaintMakersLogo(bool english) {
    Image image = MakeImage(Width, Height);
    // The panel comes first because the scene is painted into it, 10 pixels inside each edge.
    PaintPanel(image, 220, 70, 420, 210, false);
    PaintGameScene(image, 230, 80, 410, 200);
    PaintWordmark(image, Width / 2, 320, 92);
    TextStyle by;
    by.size = 22;
    by.colour = Paper;
    by.align = Align::Centre;
    by.shadow = 0;
    DrawText(image, MakersLine.In(english), Width / 2, 386, by);
    return image;
}
