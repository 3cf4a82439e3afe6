// A fixed-width font cut from a picture: one cell per character code 32 to
// 127, row by row, black transparent.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

class BitmapFont {
public:
    BitmapFont(const char* fileName, std::int32_t firstRowY, int firstCode, std::int32_t cellWidth,
               std::int32_t cellHeight);
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Draws text with its first character's top-left corner at (x, y); a
    // character that does not fit wholly on the target is left out.
    void DrawString(IDirectDrawSurface* target, std::int32_t x, std::int32_t y, const char* text);

    std::int32_t firstRowY;       // top of the first row of cells in the picture
    std::uint32_t glyphsPerRow;   // cells in one row of the picture
    IDirectDrawSurface* surface;  // owned; the whole font picture, key colour 0
    std::int32_t cellWidth;
    std::int32_t cellHeight;
    std::int32_t advance;     // cell width on the target, and the step between characters
    std::int32_t charHeight;  // cell height on the target
};
