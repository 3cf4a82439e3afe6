/*
 * Loads a proportional font from one picture and draws single lines of text with it. The glyph
 * widths are stored in the picture itself, as a run of lit pixels under each glyph; loading reads
 * them once into the advances table, and measuring and drawing then use only that table. An
 * advance of 0 stands for no glyph, which is also how a font that failed to load behaves.
 */
#include "engine/display/text_font.h"

#include <climits>

#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"

namespace {

// The advance of one cell: its last row's lit pixels from the left. Cells
// beyond the picture (a smaller one of the player's) have none.
std::uint8_t ReadAdvance(const DDSURFACEDESC& desc, int face, int code) {
    const std::int64_t left = std::int64_t(code % TextFontCellsPerRow) * TextFontCellWidth;
    // This is the row just below the glyph's own rows. With lit pixels in columns 0 to 6 and black
    // in column 7, the advance is 7.
    const std::int64_t row = std::int64_t(face) * TextFontFaceHeight +
                             std::int64_t(code / TextFontCellsPerRow) * TextFontCellHeight +
                             TextFontGlyphHeight;
    if (left + TextFontCellWidth > desc.dwWidth || row >= desc.dwHeight) return 0;
    // The pitch counts bytes and may exceed the visible width, so the row is found in bytes and
    // the column then added in 16-bit pixels.
    const auto* pixels = reinterpret_cast<const std::uint16_t*>(
                             static_cast<const std::uint8_t*>(desc.lpSurface) + row * desc.lPitch) +
                         left;
    std::uint8_t advance = 0;
    while (advance < TextFontCellWidth && pixels[advance] != 0) ++advance;
    return advance;
}

void ReadAdvances(TextFont* font) {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    // If the lock fails the advances keep their zeros, and the font draws nothing.
    if (font->surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DDResult::Ok) return;
    for (int face = 0; face < TextFaceCount; ++face)
        for (int code = 0; code < TextFontCodeCount; ++code)
            font->advances[face][code] = ReadAdvance(desc, face, code);
    // The surface must be unlocked before it can serve as the source of a blit.
    font->surface->Unlock(desc.lpSurface);
}

}  // namespace

// Overwrites the font without releasing it, so one already loaded must go through ReleaseTextFont
// first.
void LoadTextFont(TextFont* font) {
    *font = TextFont();
    if (LoadPicture("TEXTFONT.PIX", &font->surface, nullptr) != PictureLoaded)
        ReleaseTextFont(font);
    if (!font->surface) return;
    SetSourceColorKey(font->surface, 0);
    ReadAdvances(font);
}

void ReleaseTextFont(TextFont* font) {
    if (font->surface) font->surface->Release();
    *font = TextFont();
}

// The unsigned char keeps bytes from 128 up from becoming negative indexes. The sum is 64-bit and
// is cut to INT32_MAX.
std::int32_t TextLineWidth(const TextFont& font, TextFace face, const std::string& text) {
    std::int64_t width = 0;
    for (unsigned char code : text) width += font.advances[face][code];
    return width > INT32_MAX ? INT32_MAX : std::int32_t(width);
}

void DrawTextLine(const TextFont& font, TextFace face, IDirectDrawSurface* target, std::int32_t x,
                  std::int32_t y, const std::string& text, TextAlign align) {
    if (!font.surface || !target) return;
    const std::int32_t width = TextLineWidth(font, face, text);
    const std::int64_t start = x;  // a line near the ends of the range must not overflow
    // For x 100 and a width of 31, the pen starts at 100, 85 or 69 for left, centre or right.
    std::int64_t pen = align == TextAlign::Left     ? start
                       : align == TextAlign::Centre ? start - width / 2
                                                    : start - width;
    for (unsigned char code : text) {
        const std::uint8_t advance = font.advances[face][code];
        if (advance == 0) continue;
        const LONG left = (code % TextFontCellsPerRow) * TextFontCellWidth;
        const LONG top =
            face * TextFontFaceHeight + (code / TextFontCellsPerRow) * TextFontCellHeight;
        // The bottom edge is exclusive, so the row that holds the advance is never drawn.
        RECT source{left, top, left + TextFontCellWidth, top + TextFontGlyphHeight};
        // The cell starts TextFontPenX pixels left of the pen, so neighbouring cells may overlap;
        // the key colour keeps one from blacking out another.
        const std::int64_t destLeft = pen - TextFontPenX;
        // Moved on before the range check, so a glyph left out there still takes its room and the
        // rest stay in place.
        pen += advance;
        if (destLeft < INT32_MIN || destLeft + TextFontCellWidth > INT32_MAX ||
            std::int64_t(y) + TextFontGlyphHeight > INT32_MAX)
            continue;
        RECT dest{LONG(destLeft), y, LONG(destLeft + TextFontCellWidth),
                  LONG(y + TextFontGlyphHeight)};
        target->Blt(&dest, font.surface, &source, DDBLT_KEYSRC | DDBLT_WAIT, nullptr);
    }
}
