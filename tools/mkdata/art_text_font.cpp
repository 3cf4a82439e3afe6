// The font of the game's own sentences (text_font_layout.h): DejaVu glyphs
// with their advances, one face bold and light gold as the table's rows,
// one plain lavender as the pictures' key hints.
#include <algorithm>

#include "art_pictures.h"
#include "engine/display/text_font_layout.h"
#include "text_render.h"

namespace {

// Windows-1252's bytes 0x80 to 0x9F in Unicode; 0 where it has none.
const unsigned HighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned CodePoint(int code) {
    if (code == 0x18) return 0x2191;  // up arrow
    if (code == 0x19) return 0x2193;  // down arrow
    if (code < 32 || code == 127) return 0;
    if (code >= 0x80 && code < 0xA0) return HighControls[code - 0x80];
    return static_cast<unsigned>(code);  // ASCII and Latin-1 are Unicode's first 256
}

struct FaceLook {
    FontStyle style;
    int size;
    Rgb top, bottom;  // a gradient from the cap line down
};
const FaceLook Looks[TextFaceCount] = {
    {FontStyle::Bold, 15, Hex(0xffffff), Hex(0xffcf5a)},
    {FontStyle::Regular, 15, Hex(0xa8a0d8), Hex(0xa8a0d8)},
};

void PaintCell(Image& image, const FaceLook& look, unsigned codePoint, int x0, int y0) {
    Plane cell = MakePlane(TextFontCellWidth, TextFontGlyphHeight);
    MaskGlyph(cell, codePoint, look.style, look.size, TextFontPenX, TextFontBaseline);
    for (int y = 0; y < TextFontGlyphHeight; ++y)
        for (int x = 0; x < TextFontCellWidth; ++x) {
            const Rgb colour = Mix(look.top, look.bottom, Clamp01((y - 3) / 12.0f));
            // Weak coverage would turn into near-black specks: drop it.
            const float a = cell.At(x, y) < 0.12f ? 0.0f : cell.At(x, y);
            image.At(x0 + x, y0 + y) = Scale(colour, a);
        }
    const int advance = std::min(GlyphAdvance(codePoint, look.style, look.size), TextFontCellWidth);
    for (int x = 0; x < advance; ++x) image.At(x0 + x, y0 + TextFontGlyphHeight) = look.top;
}

}  // namespace

Image PaintTextFont() {
    Image image = MakeImage(TextFontWidth, TextFontHeight);
    for (int face = 0; face < TextFaceCount; ++face)
        for (int code = 0; code < TextFontCodeCount; ++code) {
            const unsigned codePoint = CodePoint(code);
            if (codePoint == 0) continue;
            PaintCell(image, Looks[face], codePoint, code % TextFontCellsPerRow * TextFontCellWidth,
                      face * TextFontFaceHeight + code / TextFontCellsPerRow * TextFontCellHeight);
        }
    return image;
}
