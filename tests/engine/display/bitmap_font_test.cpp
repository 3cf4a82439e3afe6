// The bitmap font: cells of the font picture copied character by character.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/bitmap_font.h"
#include "picture_files.h"
#include "support/display_fixture.h"

namespace {

constexpr int CellWidth = 11, CellHeight = 14, Columns = 5, Rows = 20;

// Each character's cell is filled with its own index (code - 31), except its
// top-left pixel, which is black.
std::string FontFile(int firstRowY) {
    // The three spare columns make the picture 58 pixels wide, not a multiple of 11, so 58 / 11
    // has to be rounded down to get the 5 cells of a row.
    int width = Columns * CellWidth + 3, height = firstRowY + Rows * CellHeight;
    std::vector<std::uint8_t> indices(std::size_t(width) * height, 0);
    for (int code = 32; code < 128; ++code) {
        // Cells run left to right, then down: '7' is code 55, so cell 23, in column 3 of row 4,
        // with its corner at (33, firstRowY + 56).
        int cell = code - 32, left = (cell % Columns) * CellWidth,
            top = firstRowY + (cell / Columns) * CellHeight;
        for (int y = 0; y < CellHeight; ++y)
            for (int x = 0; x < CellWidth; ++x)
                indices[std::size_t(top + y) * width + left + x] =
                    (x == 0 && y == 0) ? 0 : std::uint8_t(code - 31);
    }
    return PixFile(width, height, indices);
}

class Fonts : public ::testing::Test {
protected:
    Fonts() {
        display.Workspace().WriteFile("FNTS.PIX", FontFile(0));
        display.Workspace().WriteFile("LOW.PIX", FontFile(6));
        // Every index but 0 gives a pixel whose low five bits are 0x1F, while 0x5555 ends in 0x15,
        // so no glyph fill can pass for this background.
        Clear(0x5555);
    }
    void Clear(std::uint16_t colour) {
        DDBLTFX fx{};
        fx.dwSize = sizeof fx;
        fx.dwFillColor = colour;
        BackBuffer->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    }
    std::uint16_t At(int x, int y) {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof desc;
        BackBuffer->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
        std::uint16_t pixel;
        std::memcpy(&pixel, static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch + 2 * x,
                    2);
        BackBuffer->Unlock(desc.lpSurface);
        return pixel;
    }
    // The character drawn at (x, y): its cell's fill, with the black corner let through.
    void ExpectCharacter(int x, int y, char c) {
        std::uint16_t fill = PixelOfIndex(std::uint8_t(c - 31));
        EXPECT_EQ(At(x, y), 0x5555) << c;
        EXPECT_EQ(At(x + 1, y), fill) << c;
        EXPECT_EQ(At(x + CellWidth - 1, y + CellHeight - 1), fill) << c;
    }
    HeadlessDisplay display{6};
};

TEST_F(Fonts, FieldsComeFromTheArgumentsAndThePicture) {
    BitmapFont font("FNTS.PIX", 0, 32, CellWidth, CellHeight);
    ASSERT_NE(font.surface, nullptr);
    EXPECT_EQ(font.glyphsPerRow, unsigned(Columns));  // (5 x 11 + 3) / 11
    EXPECT_EQ(font.advance, CellWidth);
    EXPECT_EQ(font.charHeight, CellHeight);
    EXPECT_EQ(font.cellWidth, CellWidth);
    EXPECT_EQ(font.cellHeight, CellHeight);
    EXPECT_EQ(font.firstRowY, 0);
}

TEST_F(Fonts, DigitsLandInTheirCells) {
    BitmapFont font("FNTS.PIX", 0, 32, CellWidth, CellHeight);
    font.DrawString(BackBuffer, 120, 5, "007");
    ExpectCharacter(120, 5, '0');
    ExpectCharacter(131, 5, '0');
    ExpectCharacter(142, 5, '7');
    // The three cells cover columns 120 to 152 and rows 5 to 18; these probes lie just left of,
    // right of and below that box.
    EXPECT_EQ(At(119, 5), 0x5555);
    EXPECT_EQ(At(153, 18), 0x5555);
    EXPECT_EQ(At(152, 19), 0x5555);
    EXPECT_EQ(At(152, 18), PixelOfIndex('7' - 31));
}

TEST_F(Fonts, CellsBelowTheFirstRowOffset) {
    // If the offset were ignored, the top row of the space would come from the six black rows
    // above the cells and let the background through.
    BitmapFont font("LOW.PIX", 6, 32, CellWidth, CellHeight);
    font.DrawString(BackBuffer, 0, 100, " ~\x7F");
    ExpectCharacter(0, 100, ' ');
    ExpectCharacter(11, 100, '~');
    ExpectCharacter(22, 100, '\x7F');
}

TEST_F(Fonts, OtherBytesKeepTheirPlaceAndDrawNothing) {
    BitmapFont font("FNTS.PIX", 0, 32, CellWidth, CellHeight);
    // The literal is split because \xFF2 would be read as one hex escape. The three bytes in the
    // middle take 11 columns each, 21 to 53, so '2' lands at 54.
    font.DrawString(BackBuffer, 10, 10,
                    "1\t\x80\xFF"
                    "2");
    ExpectCharacter(10, 10, '1');
    for (int x = 21; x < 54; ++x) ASSERT_EQ(At(x, 15), 0x5555) << x;
    ExpectCharacter(54, 10, '2');
    font.DrawString(BackBuffer, 300, 300, "");
    EXPECT_EQ(At(301, 301), 0x5555);
}

TEST_F(Fonts, CharactersPastTheEdgeAreLeftOutWhole) {
    BitmapFont font("FNTS.PIX", 0, 32, CellWidth, CellHeight);
    font.DrawString(BackBuffer, 620, 0, "123");  // 620, 631 fit; 642 does not
    ExpectCharacter(620, 0, '1');
    // A cell at 631 would end at column 641, past the last column 639, so none of it may appear,
    // not even the part that would fit.
    EXPECT_EQ(At(632, 0), 0x5555);
    EXPECT_EQ(At(639, 5), 0x5555);
    font.DrawString(BackBuffer, -5, 200, "45");
    EXPECT_EQ(At(0, 201), 0x5555);
    ExpectCharacter(6, 200, '5');
    // Five steps of 11 from 2147483600 pass INT_MAX, with characters still to come. No pixel is
    // checked for this call; it only has to return.
    font.DrawString(BackBuffer, 2147483600, 0, "99999999");
    font.DrawString(BackBuffer, 0, 470, "9");
    EXPECT_EQ(At(1, 470), 0x5555);
}

TEST_F(Fonts, MissingOrTooNarrowFontsDrawNothing) {
    BitmapFont missing("NOSUCH.PIX", 0, 32, CellWidth, CellHeight);
    EXPECT_EQ(missing.surface, nullptr);
    missing.DrawString(BackBuffer, 0, 0, "0");
    // 58 / 100 rounds down to 0 cells a row, a count that cannot serve as a divisor when a cell is
    // located.
    BitmapFont narrow("FNTS.PIX", 0, 32, 100, CellHeight);
    EXPECT_EQ(narrow.glyphsPerRow, 0u);
    narrow.DrawString(BackBuffer, 0, 0, "0");
    BitmapFont zero("FNTS.PIX", 0, 32, 0, CellHeight);
    zero.DrawString(BackBuffer, 0, 0, "0");
    // Probes (1, 1) and not (0, 0), since a drawn cell's corner is black and would look untouched
    // anyway.
    EXPECT_EQ(At(1, 1), 0x5555);
}

}  // namespace
