/*
 * Draws a font that can be read back from the screen. IndexAt uses the character code as the
 * palette index of a glyph's block, and Colour spreads that index over red and green. Once the
 * game has drawn a text, ShownText walks along a pixel row in runs of one colour, and
 * TestGlyphCode turns each colour back into its code.
 */
#include "support/text_font_fixture.h"

#include "platform/headless/headless.h"
#include "support/pix_fixture.h"

namespace {

bool HasGlyph(int code) { return code == 0x18 || code == 0x19 || (code > 32 && code != 127); }

// Index i shows as red i & 31, green 32 + i / 32, blue full: one colour
// each; 0 is black, the font's transparent colour.
std::uint32_t Colour(int i) {
    if (i == 0) return 0;
    return static_cast<std::uint32_t>((i & 31) << 1) << 16 |
           static_cast<std::uint32_t>(32 + (i >> 5)) << 8 | 0x3E;
}

int IndexAt(int x, int y) {
    const int face = y / TextFontFaceHeight, inFace = y % TextFontFaceHeight;
    const int code = inFace / TextFontCellHeight * TextFontCellsPerRow + x / TextFontCellWidth;
    const int row = inFace % TextFontCellHeight, column = x % TextFontCellWidth;
    const int advance = code == 32 ? TestSpaceAdvance : HasGlyph(code) ? TestGlyphAdvance : 0;
    if (face >= TextFaceCount) return 0;
    // This row of a cell holds the advance as a count of non-zero pixels: 5 for a glyph, 3 for the
    // space, none for a code without a glyph.
    if (row == TextFontGlyphHeight) return column < advance ? code : 0;
    const bool block = code != 32 && row >= TestGlyphTop && row < TestGlyphBottom &&
                       column >= TextFontPenX && column < TextFontPenX + advance;
    return block ? code : 0;
}

}  // namespace

std::string TestTextFont(int width, int height) { return MakePix(width, height, IndexAt, Colour); }

int TestGlyphCode(std::uint16_t pixel) {
    const int green = pixel >> 5 & 63;
    // Full blue and a green of 32 to 39 mark a block. 0x0C5F has blue 31, green 34 and red 1, so
    // the code is 2 * 32 + 1 = 65, an A.
    if ((pixel & 31) != 31 || green < 32 || green >= 40) return -1;
    const int code = (green - 32) << 5 | pixel >> 11;
    return HasGlyph(code) ? code : -1;
}

std::string ShownText(int y, int x0, int x1) {
    std::string text;
    int gap = 0;  // the width since the last block
    for (int x = x0; x < x1;) {
        const std::uint16_t pixel = headless::VisiblePixel(x, y);
        int run = 0;
        while (x < x1 && headless::VisiblePixel(x, y) == pixel) ++x, ++run;
        const int code = TestGlyphCode(pixel);
        if (code < 0) {
            gap += run;
            continue;
        }
        // Rounded down: a gap of 7 pixels gives 7 / 3 = 2 spaces. The gap before the first block
        // is dropped because text is still empty.
        if (!text.empty())
            text += std::string(static_cast<std::size_t>(gap / TestSpaceAdvance), ' ');
        // Equal letters side by side form one run: two of them are 10 pixels wide, and 10 / 5
        // gives the code twice.
        text +=
            std::string(static_cast<std::size_t>(run / TestGlyphAdvance), static_cast<char>(code));
        gap = 0;
    }
    return text;
}
