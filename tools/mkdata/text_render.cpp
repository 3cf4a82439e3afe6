/*
 * Turns UTF-8 text into coverage in a Plane, using one FreeType library and two faces kept in
 * file-level statics. OpenFonts has to succeed first; without a face, measuring gives 0 and
 * drawing does nothing. TextWidth and MaskText share the LayOut walk, so the width used for
 * alignment agrees with the pen positions drawn. Both faces are reused with a new pixel size on
 * each call, and a face's glyph slot holds just the last glyph loaded, so a glyph must be used
 * before the next one is loaded.
 */
#include "text_render.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#ifndef MKDATA_FONT_REGULAR
#error "MKDATA_FONT_REGULAR must name the regular DejaVu Sans font file"
#endif

static FT_Library Library = nullptr;
static FT_Face Faces[2] = {nullptr, nullptr};

// After a failure, whatever was already opened stays open until CloseFonts is called.
bool OpenFonts() {
    if (FT_Init_FreeType(&Library) != 0) return false;
    const char* files[2] = {MKDATA_FONT_REGULAR, MKDATA_FONT_BOLD};
    for (int i = 0; i < 2; ++i)
        if (FT_New_Face(Library, files[i], 0, &Faces[i]) != 0) {
            std::fprintf(stderr, "mkdata: cannot read font %s\n", files[i]);
            return false;
        }
    return true;
}

// Faces go before the library that owns them, and the pointers are cleared so that a second call
// does nothing.
void CloseFonts() {
    for (FT_Face& face : Faces)
        if (face) FT_Done_Face(face), face = nullptr;
    if (Library) FT_Done_FreeType(Library), Library = nullptr;
}

// Code points of a UTF-8 string; malformed bytes become U+FFFD.
static std::vector<unsigned> DecodeUtf8(const std::string& text) {
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        // The high bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one more.
        // A byte that cannot lead gives -1.
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        // A sequence cut off by the end of the text also counts as malformed; decoding resumes at
        // the very next byte.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9 it is 0x1F: 3 remains, and
        // (3 << 6) | 0x29 gives U+00E9.
        unsigned code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

static FT_Face Face(FontStyle style, int pixelSize) {
    FT_Face face = Faces[style == FontStyle::Bold ? 1 : 0];
    if (face) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    return face;
}

// Walks the glyphs of a text: calls draw(bitmap glyph slot, pen x) for each.
template <typename Draw>
static int LayOut(const std::string& text, FontStyle style, int pixelSize, Draw draw) {
    FT_Face face = Face(style, pixelSize);
    if (!face) return 0;
    long pen = 0;  // 26.6 fixed point
    FT_UInt previous = 0;
    for (unsigned code : DecodeUtf8(text)) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is the missing glyph, so no kerning is looked up at the start of the text or
        // next to an unknown character.
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0)
                pen += kern.x;
        }
        // A glyph that fails to load takes no room, and the next one is kerned against the last
        // glyph that did load.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        draw(face->glyph, pen);
        pen += face->glyph->advance.x;
        previous = index;
    }
    // Adding 32, half a pixel in 1/64 units, rounds to the nearest pixel: a pen at 100 gives 132
    // >> 6 = 2.
    return static_cast<int>((pen + 32) >> 6);
}

int TextWidth(const std::string& text, FontStyle style, int pixelSize) {
    return LayOut(text, style, pixelSize, [](FT_GlyphSlot, long) {});
}

static void CopyBitmap(Plane& mask, FT_GlyphSlot slot, int left, int baseline) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + slot->bitmap_left + static_cast<int>(col);
            // bitmap_top counts upwards from the baseline while rows in the mask count downwards,
            // hence the subtraction.
            const int y = baseline - slot->bitmap_top + static_cast<int>(row);
            if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
            const float v = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
            // Where neighbouring glyphs overlap, their coverage adds up but stops at full.
            mask.At(x, y) = std::min(1.0f, mask.At(x, y) + v);
        }
}

void MaskText(Plane& mask, const std::string& text, FontStyle style, int pixelSize, int x, int y,
              Align align) {
    const int width = TextWidth(text, style, pixelSize);
    const int left =
        align == Align::Left ? x : (align == Align::Centre ? x - width / 2 : x - width);
    LayOut(text, style, pixelSize, [&](FT_GlyphSlot slot, long pen) {
        // The exact pen is rounded for each glyph, so rounding errors do not build up along the
        // text.
        CopyBitmap(mask, slot, left + static_cast<int>((pen + 32) >> 6), y);
    });
}

void MaskGlyph(Plane& mask, unsigned codePoint, FontStyle style, int pixelSize, int x,
               int baseline) {
    FT_Face face = Face(style, pixelSize);
    if (!face || FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) != 0) return;
    CopyBitmap(mask, face->glyph, x, baseline);
}

int GlyphAdvance(unsigned codePoint, FontStyle style, int pixelSize) {
    FT_Face face = Face(style, pixelSize);
    if (!face || FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}
