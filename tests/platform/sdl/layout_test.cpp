// Where the picture lies in the window, and how box texts are prepared.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_layout.h"

namespace {

// Pins down the arithmetic that places a 640 x 480 picture in an output of any size, and the text
// steps that turn Windows-1252 strings into wrapped lines and tab columns. The picture tests go
// from whole factors to a two-stage scaling: a whole prescale, then a linear stage to the final
// size, for which changed parts must be widened. The text tests cover conversion, splitting into
// cells, wrapping and column starts one by one. Each test feeds literal input to one step and
// compares the result, so a failure points at that step.
TEST(PictureRect, LargestWholeFactorCentred) {
    struct Case {
        int outputWidth, outputHeight;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},          // exact
        {1920, 1080, {320, 60, 1280, 960}},    // factor 2, bars on all sides
        {1280, 1024, {0, 32, 1280, 960}},      // bars above and below only
        {2560, 1440, {320, 0, 1920, 1440}},    // factor 3 fills the height
        {1024, 768, {192, 144, 640, 480}},     // no factor 2 room
        {3840, 2160, {640, 120, 2560, 1920}},  // factor 4 (height)
        {800, 400, {80, -40, 640, 480}},       // smaller than the picture: factor 1
    };
    for (const Case& c : cases) {
        SDL_Rect r = ScaledPictureRect(c.outputWidth, c.outputHeight, 640, 480);
        const SDL_Rect& e = c.expected;
        EXPECT_EQ(r.x, e.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(r.y, e.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(r.w, e.w) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(r.h, e.h) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(PictureLayout, FillsTheScreenSharplyLetterboxed) {
    struct Case {
        int outputWidth, outputHeight;
        SDL_Rect expected;
        int prescale;
        bool sharpened;  // a linear stage after the whole factor
    };
    // The height or width that runs out first sets the size: 1366 x 768 gives 768 * 640 / 480 =
    // 1024 across, and (1366 - 1024) / 2 = 171 on the left. The prescale is the factor rounded up,
    // so 1.6 becomes 2 and 2.25 becomes 3, but it stays at 1 even for an empty output.
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}, 2, true},
        {1366, 768, {171, 0, 1024, 768}, 2, true},  // bars left and right
        {1280, 800, {107, 0, 1066, 800}, 2, true},
        {1440, 900, {120, 0, 1200, 900}, 2, true},
        {1600, 900, {200, 0, 1200, 900}, 2, true},
        {1920, 1080, {240, 0, 1440, 1080}, 3, true},
        {640, 480, {0, 0, 640, 480}, 1, false},      // exact: one stage
        {1280, 1024, {0, 32, 1280, 960}, 2, false},  // bars above and below
        {320, 240, {0, 0, 320, 240}, 1, true},       // smaller: shrunk, not cut
        {600, 400, {33, 0, 533, 400}, 1, true},
        {0, 0, {0, 0, 0, 0}, 1, true},  // minimised
    };
    for (const Case& c : cases) {
        PictureLayout layout = ChoosePictureLayout(c.outputWidth, c.outputHeight, 640, 480, false);
        const SDL_Rect& r = layout.picture;
        const SDL_Rect& e = c.expected;
        const std::string size =
            std::to_string(c.outputWidth) + "x" + std::to_string(c.outputHeight);
        EXPECT_EQ(r.x, e.x) << size;
        EXPECT_EQ(r.y, e.y) << size;
        EXPECT_EQ(r.w, e.w) << size;
        EXPECT_EQ(r.h, e.h) << size;
        EXPECT_EQ(layout.prescale, c.prescale) << size;
        // The linear stage is needed when 640 times the prescale misses the final width: 1280
        // against 1024 needs it, 1280 against 1280 doesn't.
        EXPECT_EQ(layout.Sharpened(640), c.sharpened) << size;
    }
}

TEST(PictureLayout, WholeFactorsOnlyOnRequest) {
    // The first entry names std::pair because bare braces alone would give the loop no element
    // type.
    for (auto [width, height] : {std::pair{1366, 768}, {1920, 1080}, {640, 480}}) {
        PictureLayout layout = ChoosePictureLayout(width, height, 640, 480, true);
        SDL_Rect whole = ScaledPictureRect(width, height, 640, 480);
        EXPECT_EQ(layout.picture.w, whole.w) << width;
        EXPECT_EQ(layout.picture.x, whole.x) << width;
        EXPECT_EQ(layout.picture.y, whole.y) << width;
        // With whole factors the prescale does all the scaling: 1920 x 1080 gets 2 here, where
        // filling the screen takes 3 and a linear stage.
        EXPECT_EQ(layout.prescale * 640, whole.w) << width;
        EXPECT_FALSE(layout.Sharpened(640)) << width;
    }
}

TEST(PictureLayout, ChangedPartsGrowToWholeBlocksOfTheLinearStage) {
    struct Case {
        SDL_Rect changed, picture, source, target;
    };
    // Blocks are the smallest areas whose edges fall on whole pixels on both sides; a part cut
    // anywhere else would be scaled slightly differently from the whole picture. The pixel at 1, 1
    // thus grows to 5 x 5 and lands on 4 x 4. The third case is also cut at the 1280 x 960 edge,
    // and its target starts at 171 + 1270 / 5 * 4 = 1187.
    const Case cases[] = {
        // 1280 x 960 onto 1024 x 768: 5 pixels onto 4 each way.
        {{500, 100, 10, 10}, {171, 0, 1024, 768}, {500, 100, 10, 10}, {571, 80, 8, 8}},
        {{1, 1, 1, 1}, {171, 0, 1024, 768}, {0, 0, 5, 5}, {171, 0, 4, 4}},
        {{1270, 950, 20, 20}, {171, 0, 1024, 768}, {1270, 950, 10, 10}, {1187, 760, 8, 8}},
        // 1280 x 960 onto 1066 x 800: 640 onto 533 across, 6 onto 5 down.
        {{700, 7, 2, 2}, {107, 0, 1066, 800}, {640, 6, 640, 6}, {640, 5, 533, 5}},
    };
    for (const Case& c : cases) {
        StageCopy copy = LinearStageCopy(c.changed, 1280, 960, c.picture);
        for (auto [got, expected] : {std::pair{copy.source, c.source}, {copy.target, c.target}}) {
            EXPECT_EQ(got.x, expected.x) << c.changed.x;
            EXPECT_EQ(got.y, expected.y) << c.changed.x;
            EXPECT_EQ(got.w, expected.w) << c.changed.x;
            EXPECT_EQ(got.h, expected.h) << c.changed.x;
        }
    }
}

TEST(WindowedScale, LeavesRoomForTheTitleBar) {
    struct Case {
        int width, height, expected;
    };
    // At 2560 x 1440 factor 3 would take all 1440 rows and leave none for the title bar, so 2 is
    // expected. The 40 rows left over at 1920 x 1000 are too few as well.
    const Case cases[] = {
        {1920, 1080, 2}, {1920, 1000, 1},  // 960 plus a title bar must fit
        {2560, 1440, 2}, {3840, 2160, 4}, {1024, 768, 1},
        {640, 480, 1},   {320, 200, 1},  // never below 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowedScale(c.width, c.height, 640, 480), c.expected)
            << c.width << "x" << c.height;
    }
}

TEST(Windows1252, BecomesUtf8) {
    // Bytes from 0xA0 up keep their number as code point, so 0xFC becomes the two bytes C3 BC. The
    // range 0x80 to 0x9F needs a table: 0x80 is U+20AC, which takes three bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"Plain ASCII\tand\n", "Plain ASCII\tand\n"},
        {"M\xFC"
         "ller",
         "M\xC3\xBC"
         "ller"},  // ü
        {"\xC4\xD6\xDC\xE4\xF6\xDF", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\x9F"},
        {"\x80", "\xE2\x82\xAC"},        // euro sign
        {"\x96", "\xE2\x80\x93"},        // en dash
        {"\xA9 2000", "\xC2\xA9 2000"},  // copyright
        {"", ""},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(Utf8FromWindows1252(input), expected);
}

// The input literal is split after \x81 because the b is a hex digit and would be read into the
// escape. What stands in for 0x81 is left open.
TEST(Windows1252, UnassignedBytesDoNotBreakTheText) {
    // 0x81 has no character; what follows must survive as valid UTF-8.
    std::string converted = Utf8FromWindows1252(
        "a\x81"
        "b\xFC");
    EXPECT_EQ(converted.front(), 'a');
    EXPECT_NE(converted.find("b\xC3\xBC"), std::string::npos) << converted;
}

TEST(TextCells, LinesAndTabs) {
    auto lines = SplitTextCells("Keys:\r\nESC\texit game\n\nF1\thelp\tmore");
    // Stops the test on a wrong count, since the checks below index up to lines[3]. The blank line
    // counts too, as one empty cell.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::vector<std::string>({"Keys:"}));
    EXPECT_EQ(lines[1], std::vector<std::string>({"ESC", "exit game"}));
    EXPECT_EQ(lines[2], std::vector<std::string>({""}));
    EXPECT_EQ(lines[3], std::vector<std::string>({"F1", "help", "more"}));
}

TEST(WrapWords, BreaksAtSpacesWithinTheWidth) {
    // Ten units a byte make the cases easy to work out: "three four" is 100 wide and must break at
    // 90, while "exactly ten" is 110 and still fits 110. A word wider than the limit stays whole
    // on its own line.
    auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    struct Case {
        std::string line;
        int maxWidth;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"short line", 200, {"short line"}},
        {"one two three four", 90, {"one two", "three", "four"}},
        {"averyveryverylongword and more", 100, {"averyveryverylongword", "and more"}},
        {"exactly ten", 110, {"exactly ten"}},
        {"", 50, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapWords(c.line, c.maxWidth, width), c.expected) << c.line;
}

TEST(TabColumns, TabbedCellsLineUp) {
    struct Case {
        std::vector<std::vector<int>> widths;
        std::vector<int> expected;
    };
    // A column starts at the previous start plus the widest cell there plus the gap of 10. In the
    // fourth case that is 0 + 30 + 10 = 40, then 40 + 200 + 10 = 250. The last cell of a line has
    // nothing to its right and moves no column.
    const Case cases[] = {
        {{{50}}, {0}},                         // no tabs
        {{{30, 80}, {45, 20}}, {0, 45 + 10}},  // widest tabbed cell sets the column
        {{{300}, {30, 80}}, {0, 30 + 10}},     // an untabbed long line does not
        {{{30, 200, 5}, {10, 40, 5}}, {0, 40, 40 + 200 + 10}},
        {{{0, 20}}, {0, 10}},  // a line starting with a tab
    };
    for (const Case& c : cases) EXPECT_EQ(TabColumnStarts(c.widths, 10), c.expected);
}

}  // namespace
