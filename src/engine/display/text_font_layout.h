// TEXTFONT.PIX, the font of the game's own sentences (the table of the best
// games, the game-over picture's lines), as the data tool draws it and the
// game reads it. One cell per byte 0 to 255 as Windows-1252 (the arrows up
// and down sit at 0x18 and 0x19, where code page 437 has them), 16 cells to
// a row; one block of 16 rows per face. In a cell the glyph's pen starts
// TextFontPenX pixels in, on the baseline TextFontBaseline rows down; the
// cell's last row gives the advance: that many lit pixels from its left.
#pragma once

#include <cstdint>

constexpr std::int32_t TextFontCellWidth = 24, TextFontCellHeight = 21;
constexpr std::int32_t TextFontGlyphHeight =
    TextFontCellHeight - 1;  // the advance row is not drawn
constexpr std::int32_t TextFontPenX = 3, TextFontBaseline = 15;
constexpr int TextFontCellsPerRow = 16, TextFontCellRows = 16;
constexpr int TextFontCodeCount = TextFontCellsPerRow * TextFontCellRows;
constexpr std::int32_t TextFontFaceHeight = TextFontCellRows * TextFontCellHeight;

// The faces, top to bottom: bold light gold for the rows and lines, the
// plain lavender of the pictures' key hints for the table's keys.
enum TextFace { TextFaceLines = 0, TextFaceKeys = 1, TextFaceCount = 2 };

constexpr std::int32_t TextFontWidth = TextFontCellsPerRow * TextFontCellWidth;
constexpr std::int32_t TextFontHeight = TextFaceCount * TextFontFaceHeight;
