/*
 * Draws text from a picture that holds the characters as a grid of equal cells. The constructor
 * loads the picture and works out how many cells fit in a row; DrawString turns each byte into a
 * cell and blits it. If loading fails, the surface stays null and drawing does nothing.
 */
#include "engine/display/bitmap_font.h"

#include <cstring>

#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"

namespace {

constexpr unsigned FirstGlyph = 32, LastGlyph = 127;

}  // namespace

BitmapFont::BitmapFont(const char* fileName, std::int32_t firstRowY, int, std::int32_t cellWidth,
                       std::int32_t cellHeight)
    : firstRowY(firstRowY),
      glyphsPerRow(0),
      surface(nullptr),
      cellWidth(cellWidth),
      cellHeight(cellHeight),
      advance(cellWidth),
      charHeight(cellHeight) {
    // The cells always begin with the space: the code of the first character is not needed.
    if (LoadPicture(fileName, &surface, nullptr) != PictureLoaded) surface = nullptr;
    if (surface == nullptr) return;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    surface->GetSurfaceDesc(&desc);
    // A picture 320 wide with cells of 16 gives 20 per row. A width of 0 or less gives 0, which
    // DrawString checks before dividing.
    glyphsPerRow = advance > 0 ? desc.dwWidth / std::uint32_t(advance) : 0;
    SetSourceColorKey(surface, 0);
}

BitmapFont::~BitmapFont() {
    if (surface != nullptr) surface->Release();
    surface = nullptr;
}

void BitmapFont::DrawString(IDirectDrawSurface* target, std::int32_t x, std::int32_t y,
                            const char* text) {
    if (surface == nullptr || target == nullptr || text == nullptr || glyphsPerRow == 0) return;
    std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i) {
        // Without the cast, bytes above 127 would turn negative where char is signed.
        unsigned code = static_cast<unsigned char>(text[i]);
        std::int64_t left = x + std::int64_t(i) * advance;
        // Other bytes draw nothing but keep their place.
        if (code < FirstGlyph || code > LastGlyph) continue;
        if (left < INT32_MIN || left + advance > INT32_MAX) continue;
        unsigned cell = code - FirstGlyph;
        // With 20 cells of 16 by 16 per row, 'A' (65) is cell 33: column 13, row 1, so left 208
        // and top 16 plus firstRowY.
        std::int64_t sourceLeft = std::int64_t(cell % glyphsPerRow) * cellWidth;
        std::int64_t sourceTop = std::int64_t(cell / glyphsPerRow) * cellHeight + firstRowY;
        RECT source{LONG(sourceLeft), LONG(sourceTop), LONG(sourceLeft + cellWidth),
                    LONG(sourceTop + cellHeight)};
        RECT dest{LONG(left), y, LONG(left + advance), LONG(std::int64_t(y) + charHeight)};
        target->Blt(&dest, surface, &source, DDBLT_KEYSRC | DDBLT_WAIT, nullptr);
    }
}
