// The desktop icon in each size a menu asks for. Each size is drawn at its
// own resolution rather than scaled down from the largest, so that the
// letter stays sharp: the glyph is hinted to the pixel grid at that size.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "art_pictures.h"

namespace {

// Below this size a game scene would be a smudge: the letter stands alone.
constexpr int SceneSize = 128;
// The cap height of DejaVu Sans Bold, in ems.
constexpr float CapHeight = 0.73f;

int Scaled(int size, float at256) { return static_cast<int>(std::lround(size * at256 / 256.0f)); }

float CornerRadius(int size) { return std::max(2.0f, size * 40 / 256.0f); }

// The playfield's blue frame along the edge of the rounded square.
void PaintFrame(Image& image, int size) {
    const float width = size >= 32 ? 2.0f : 1.0f;
    Plane ring = IconShape(size), inner = MakePlane(size, size);
    MaskRoundedRect(inner, width, width, size - width, size - width,
                    std::max(1.0f, CornerRadius(size) - width));
    for (std::size_t i = 0; i < ring.values.size(); ++i)
        ring.values[i] = Clamp01(ring.values[i] - inner.values[i]);
    PaintMask(image, ring, Hex(0x5a78ff));
}

// A gold Q with a dark outline, and a cyan glow where there is room for it.
// Small sizes get a larger letter, centred by its cap height.
void PaintLetter(Image& image, int size) {
    const bool large = size >= SceneSize;
    const int pixels = large ? Scaled(size, 170) : size * 15 / 16;
    const int baseline = large ? Scaled(size, 190)
                               : static_cast<int>(std::lround((size + CapHeight * pixels) / 2)) - 1;
    Plane q = MakePlane(size, size);
    MaskText(q, "Q", FontStyle::Bold, pixels, size / 2, baseline, Align::Centre);
    const Plane outer = DilatePlane(q, std::max(1, Scaled(size, 5)));
    if (large) GlowMask(image, outer, Scaled(size, 16), Neon, 0.8f);
    PaintMask(image, outer, Hex(0x180628));
    PaintMaskGradient(image, q, Hex(0xfff6c0), Hex(0xe8641c),
                      baseline - static_cast<int>(CapHeight * pixels), baseline);
}

}  // namespace

Image PaintIcon(int size) {
    Image image = MakeImage(size, size);
    if (size >= SceneSize) {
        PaintBackdrop(image);
        const int inset = Scaled(size, 14);
        PaintGameScene(image, inset, inset, size - inset, size - inset);
    } else {
        FillVertical(image, InkNight, InkDusk);
        PaintFrame(image, size);
    }
    PaintLetter(image, size);
    return image;
}

Plane IconShape(int size) {
    Plane shape = MakePlane(size, size);
    const float margin = size >= SceneSize ? size * 4 / 256.0f : 0.0f;
    MaskRoundedRect(shape, margin, margin, size - margin, size - margin, CornerRadius(size));
    return shape;
}
