// The text font: glyphs cut from TEXTFONT.PIX, each moving the pen by the
// advance its cell's last row gives.
#include <gtest/gtest.h>

#include <climits>

#include "engine/display/surfaces.h"
#include "engine/display/text_font.h"
#include "support/display_fixture.h"
#include "support/text_font_fixture.h"

namespace {

constexpr std::uint16_t Backdrop = 0x4208;

class TextFontTest : public ::testing::Test {
protected:
    TextFontTest() { display.Workspace().WriteFile("TEXTFONT.PIX", TestTextFont()); }
    ~TextFontTest() override { ReleaseTextFont(&font); }
    // Draws on a cleared screen and shows it.
    void Draw(TextFace face, std::int32_t x, const std::string& text, TextAlign align) {
        ClearBackBuffer(Backdrop);
        DrawTextLine(font, face, BackBuffer, x, Top, text, align);
        PresentFrame();
    }
    // The first and last column of the shown text's blocks, or -1.
    static std::pair<int, int> Extent() {
        int first = -1, last = -1;
        for (int x = 0; x < 640; ++x)
            if (TestGlyphCode(headless::VisiblePixel(x, Top + TestGlyphMiddle)) >= 0)
                last = x, first = first < 0 ? x : first;
        return {first, last};
    }
    static constexpr int Top = 200;
    HeadlessDisplay display;
    TextFont font;
};

TEST_F(TextFontTest, TextsAreSetByTheAdvancesInTheirCellsLastRows) {
    struct Case {
        const char* what;
        TextFace face;
        std::string text;
        TextAlign align;
        std::int32_t x;
        const char* shown;
        int first, last;  // the columns of the text's blocks
    };
    const Case cases[] = {
        {"left", TextFaceLines, "Ab c", TextAlign::Left, 100, "Ab c", 100, 117},
        {"centred", TextFaceKeys, "Ab c", TextAlign::Centre, 320, "Ab c", 311, 328},
        {"right", TextFaceLines, "Ab c", TextAlign::Right, 600, "Ab c", 582, 599},
        {"Windows-1252 and the arrows", TextFaceKeys, "\x18 \x19 w\xE4hlen \xDF", TextAlign::Left,
         10, "\x18 \x19 w\xE4hlen \xDF", 10, 63},
        {"bytes without a glyph take no room", TextFaceLines,
         std::string("a\t\x01\x7F", 4) + '\0' + "b", TextAlign::Left, 50, "ab", 50, 59},
    };
    LoadTextFont(&font);
    for (const Case& c : cases) {
        Draw(c.face, c.x, c.text, c.align);
        EXPECT_EQ(ShownText(Top + TestGlyphMiddle, 0, 640), c.shown) << c.what;
        EXPECT_EQ(Extent(), std::make_pair(c.first, c.last)) << c.what;
        // The blocks' rows, and nothing above or below them.
        EXPECT_GE(TestGlyphCode(headless::VisiblePixel(c.first, Top + TestGlyphTop)), 0) << c.what;
        EXPECT_EQ(headless::VisiblePixel(c.first, Top + TestGlyphTop - 1), Backdrop) << c.what;
        EXPECT_EQ(headless::VisiblePixel(c.first, Top + TestGlyphBottom), Backdrop) << c.what;
    }
    EXPECT_EQ(TextLineWidth(font, TextFaceLines, "Ab c"), 3 * TestGlyphAdvance + TestSpaceAdvance);
    EXPECT_EQ(TextLineWidth(font, TextFaceLines, "\t"), 0);
}

// A glyph whose cell does not fit wholly on the target is left out, the
// rest of the text keeps its place.
TEST_F(TextFontTest, GlyphsPastTheEdgeAreLeftOutWhole) {
    LoadTextFont(&font);
    Draw(TextFaceLines, -1, "ab", TextAlign::Left);
    EXPECT_EQ(ShownText(Top + TestGlyphMiddle, 0, 640), "b");
    EXPECT_EQ(Extent(), std::make_pair(4, 8));
    Draw(TextFaceLines, 630, "ab", TextAlign::Left);
    EXPECT_EQ(Extent(), std::make_pair(-1, -1)) << "a's cell reaches past 640";
    Draw(TextFaceLines, INT32_MAX - 8, "abc", TextAlign::Right);
    Draw(TextFaceLines, INT32_MIN + 2, "abc", TextAlign::Centre);
    ClearBackBuffer(Backdrop);
    DrawTextLine(font, TextFaceLines, BackBuffer, 10, INT32_MAX - 5, "abc", TextAlign::Left);
    DrawTextLine(font, TextFaceLines, nullptr, 10, 10, "abc", TextAlign::Left);
    PresentFrame();
    EXPECT_EQ(Extent(), std::make_pair(-1, -1));
}

// A player's own TEXTFONT.PIX of another size: the cells it holds are
// used, the others take no room; without one nothing is drawn.
TEST_F(TextFontTest, CellsOutsideASmallerPictureHaveNoGlyph) {
    struct Case {
        const char* what;
        int width, height;  // 0: no file
        TextFace face;
        std::int32_t aoWidth;
    };
    const Case cases[] = {
        {"four cells a row", 4 * TextFontCellWidth + 10, TextFontHeight, TextFaceLines,
         TestGlyphAdvance},
        {"one face", TextFontWidth, TextFontFaceHeight, TextFaceKeys, 0},
        {"one face, itself", TextFontWidth, TextFontFaceHeight, TextFaceLines,
         2 * TestGlyphAdvance},
        {"the advance row cut off", TextFontWidth, 7 * TextFontCellHeight - 1, TextFaceLines, 0},
        {"no file", 0, 0, TextFaceLines, 0},
    };
    for (const Case& c : cases) {
        if (c.width)
            display.Workspace().WriteFile("TEXTFONT.PIX", TestTextFont(c.width, c.height));
        else
            display.Workspace().WriteFile("TEXTFONT.PIX", "");
        LoadTextFont(&font);
        // 'a' is in the second column of the seventh row, 'o' in the last column.
        EXPECT_EQ(TextLineWidth(font, c.face, "ao"), c.aoWidth) << c.what;
        Draw(c.face, 100, "ao", TextAlign::Left);
        const int blocks = c.aoWidth / TestGlyphAdvance;
        EXPECT_EQ(ShownText(Top + TestGlyphMiddle, 0, 640), std::string("ao").substr(0, blocks))
            << c.what;
        ReleaseTextFont(&font);
    }
}

}  // namespace
