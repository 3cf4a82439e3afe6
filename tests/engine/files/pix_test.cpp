// PIX pictures: header and length field, stored and packed data, the
// headerless form, and the palette's conversion in both pixel layouts.
#include <gtest/gtest.h>

#include "engine/files/picture_loader.h"
#include "engine/files/picture_readers.h"
#include "fixtures.h"
#include "support/display_fixture.h"
#include "surface_reading.h"

namespace {

// Checks PIX decoding from file bytes to display pixels, in the 5-5-5 and 5-6-5 layouts. Tests
// build a file from index values and a palette, write it to the workspace and load it through
// LoadPicture; the pixels read back are compared with a conversion worked out separately here.
// Other tests call the palette conversion and the run decoder directly, or feed in sizes and
// lengths that do not fit the data, which must end in a refusal or a picture of the stated size.
std::vector<std::uint8_t> Indices(int count, int seed) {
    std::vector<std::uint8_t> indices(count);
    // Since 31 is odd, 256 pixels in a row take 256 different values, so a shifted or skipped
    // pixel is noticed.
    for (int i = 0; i < count; ++i) indices[i] = std::uint8_t((i * 31 + seed) % 256);
    return indices;
}

// Palette components run from 0 to 63. A 5-bit field drops the lowest bit; only green in the 5-6-5
// layout keeps its 6 bits. Pure red 63 becomes 31 << 11, or 0xF800, there and 31 << 10, or 0x7C00,
// in 5-5-5.
std::uint16_t Expected(const std::vector<std::uint8_t>& palette, std::uint8_t index) {
    int r = palette[3 * index], g = palette[3 * index + 1], b = palette[3 * index + 2];
    if (GreenBits == 6) return std::uint16_t((r >> 1) << 11 | g << 5 | (b >> 1));
    return std::uint16_t((r >> 1) << 10 | (g >> 1) << 5 | (b >> 1));
}

class PixPictures : public ::testing::TestWithParam<int> {
protected:
    // The test parameter is the number of green bits, which the display takes on before any
    // picture is loaded.
    PixPictures() : display(GetParam()) {}
    ~PixPictures() override {
        if (surface != nullptr) surface->Release();
    }
    // Draws into the fixture's surface if one is set. Tests that load several pictures must
    // release it and set it to null in between, or the next picture would land in a surface of the
    // old size.
    SurfaceImage Load(const std::string& name, std::uint8_t expectedStatus = PictureLoaded) {
        EXPECT_EQ(LoadPicture(name.c_str(), &surface, nullptr), expectedStatus) << name;
        return ReadSurface(surface);
    }
    void ExpectPicture(const SurfaceImage& image, int width, int height,
                       const std::vector<std::uint8_t>& indices,
                       const std::vector<std::uint8_t>& palette) {
        // A failed ASSERT leaves only this helper, so the first wrong pixel ends the comparison
        // but the calling test goes on.
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(image.At(x, y), Expected(palette, indices[std::size_t(y) * width + x]))
                    << x << "," << y;
    }
    HeadlessDisplay display;
    IDirectDrawSurface* surface = nullptr;
};

TEST_P(PixPictures, StoredAndPackedDataAtBothLengthFieldSizes) {
    auto palette = TestPalette();
    struct Case {
        int width, height;
        bool stored;
    };
    for (Case c : {Case{320, 200, true}, Case{320, 200, false}, Case{640, 480, true},
                   Case{640, 480, false}, Case{7, 3, true}, Case{7, 3, false}}) {
        auto indices = Indices(c.width * c.height, c.width + c.stored);
        Bytes file = PixFile(c.width, c.height, indices, palette, c.stored);
        // The length field has 2 bytes for 320 x 200, whose 64000 pixels fit in 16 bits, and 4
        // bytes for the other sizes. It follows 11 bytes of header, and the palette takes the last
        // 768 bytes.
        std::size_t fieldSize = (c.width == 320 && c.height == 200) ? 2 : 4;
        std::size_t packedSize = file.size() - 11 - fieldSize - 768;
        // Only the low 16 bits are compared, as both field sizes have them: 640 x 480 stored is
        // 307200 bytes, or 0x4B000, of which 0xB000 is checked.
        ASSERT_EQ(std::uint8_t(file[11]) | std::uint8_t(file[12]) << 8, int(packedSize & 0xFFFF));
        display.Workspace().WriteFile("P.PIX", file);
        if (surface) surface->Release();
        surface = nullptr;
        ExpectPicture(Load("P.PIX"), c.width, c.height, indices, palette);
    }
}

TEST_P(PixPictures, LengthEqualToThePixelCountMeansStored) {
    // 0x85 0x07 ... would decode as runs, but 2 x 2 bytes of length 4 are stored.
    auto palette = TestPalette();
    // Taken as a run, 0x85 0x07 means five sevens, which would fill all four pixels with 7.
    Bytes file = PixFileWithPacked(2, 2, Bytes("\x85\x07\x03\x01", 4), 4, palette);
    display.Workspace().WriteFile("S.PIX", file);
    ExpectPicture(Load("S.PIX"), 2, 2, {0x85, 0x07, 0x03, 0x01}, palette);
}

TEST_P(PixPictures, PaletteEntriesBecomeDisplayPixels) {
    struct Case {
        std::uint8_t r, g, b;
        std::uint16_t rgb565, rgb555;
    };
    for (Case c : {Case{63, 63, 63, 0xFFFF, 0x7FFF}, Case{0, 63, 0, 0x07E0, 0x03E0},
                   Case{63, 0, 0, 0xF800, 0x7C00}, Case{0, 0, 63, 0x001F, 0x001F},
                   Case{1, 1, 1, 0x0020, 0x0000}, Case{0, 0, 0, 0, 0}}) {
        std::uint8_t palette[768] = {};
        palette[3 * 9] = c.r;
        palette[3 * 9 + 1] = c.g;
        palette[3 * 9 + 2] = c.b;
        // The conversion works in place, so the buffer needs 2 bytes for each pixel although the
        // indices fill only the front half. Writing the first pixel covers the second index, which
        // therefore has to be read before that.
        std::uint8_t buffer[4] = {9, 9, 0xAA, 0xAA};
        ConvertIndexedPixels(buffer, palette, 2, 1);
        std::uint16_t expected = GreenBits == 6 ? c.rgb565 : c.rgb555;
        EXPECT_EQ(buffer[0] | buffer[1] << 8, expected);
        EXPECT_EQ(buffer[2] | buffer[3] << 8, expected);
    }
    // Components above 63 in a damaged palette never reach another component.
    std::uint8_t palette[768] = {0xFF, 0xC0, 0xFF};
    std::uint8_t buffer[2] = {0, 0};
    ConvertIndexedPixels(buffer, palette, 1, 1);
    EXPECT_EQ(buffer[0] | buffer[1] << 8, GreenBits == 6 ? 0xF81F : 0x7C1F);
}

TEST_P(PixPictures, HeaderlessPixIsScreenSizedRunLengthData) {
    auto palette = TestPalette();
    // Runs: 640 x 480 pixels of index 5, then one literal group overwriting nothing further.
    Bytes packed;
    // A run holds at most 127 pixels, so 307200 pixels take 2418 full runs and one of 114. These
    // 4838 bytes fit the 16-bit length in front.
    for (int left = 640 * 480; left > 0; left -= 127) {
        packed.push_back(char(128 + std::min(left, 127)));
        packed.push_back(5);
    }
    Bytes file;
    Put16(file, unsigned(packed.size()));
    file += packed + ToBytes(palette);
    // A file that happened to start with these letters would be taken for one with a header.
    ASSERT_NE(file.substr(0, 3), "PIX");
    display.Workspace().WriteFile("RAW.PIX", file);
    SurfaceImage image = Load("RAW.PIX");
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.At(0, 0), Expected(palette, 5));
    EXPECT_EQ(image.At(639, 479), Expected(palette, 5));
}

TEST_P(PixPictures, OtherKindsAndImpossibleSizesGiveNoSurface) {
    auto palette = TestPalette();
    Bytes good = PixFile(4, 4, Indices(16, 1), palette, true);
    // Byte 9 is the picture's kind; width and height are signed 16-bit values at bytes 5 and 7,
    // low byte first. Setting byte 8 to 0x80 thus makes the height negative, and huge claims 32767
    // x 32767. The last file ends just before the kind byte.
    Bytes kind = good;
    kind[9] = 1;
    Bytes zeroWidth = good;
    zeroWidth[5] = zeroWidth[6] = 0;
    Bytes negativeHeight = good;
    negativeHeight[8] = char(0x80);
    Bytes huge = good;
    huge[5] = huge[7] = char(0xFF);
    huge[6] = huge[8] = 0x7F;
    for (const Bytes& file : {kind, zeroWidth, negativeHeight, huge, good.substr(0, 9)}) {
        display.Workspace().WriteFile("BAD.PIX", file);
        Load("BAD.PIX", PictureMissing);
        EXPECT_EQ(surface, nullptr);
    }
}

// A few bytes may not claim a huge picture: no more pixels than the packed
// bytes could make (127 from every two), above the screen's size.
TEST_P(PixPictures, SizesTheDataCannotFillAreRefused) {
    auto palette = TestPalette();
    // Each pair 0xFF 0x05 makes 127 pixels. For 1000 x 1000 this gives 7875 pairs, or 1000125
    // pixels, just enough; the first 100 bytes alone make only 6350.
    auto Runs = [](int pixels) {
        Bytes runs;
        for (int i = 0; i < pixels / 127 + 1; ++i) runs += "\xFF\x05";
        return runs;
    };
    Bytes runs = Runs(1000 * 1000), budgetRuns = Runs(4096 * 2049);
    struct Case {
        const char* what;
        Bytes file;
        std::uint8_t status;
    };
    // The screen's size is exempt from the rule, so it loads even without data. The last case has
    // enough runs and is refused for its size alone, one row more than 4096 x 2048.
    const Case cases[] = {
        {"15 bytes claiming 8192 x 8192", PixFileWithPacked(8192, 8192, "", 0, {}).substr(0, 15),
         PictureMissing},
        {"8192 x 8192 from two bytes of runs",
         PixFileWithPacked(8192, 8192, "\xFF\x05", 2, palette), PictureMissing},
        {"1000 x 1000 from 100 bytes of runs",
         PixFileWithPacked(1000, 1000, runs.substr(0, 100), 100, palette), PictureMissing},
        {"1000 x 1000 from enough runs",
         PixFileWithPacked(1000, 1000, runs, std::uint32_t(runs.size()), palette), PictureLoaded},
        {"the screen's size from nothing", PixFileWithPacked(640, 480, "", 0, palette),
         PictureLoaded},
        {"4096 x 2049, over the budget",
         PixFileWithPacked(4096, 2049, budgetRuns, std::uint32_t(budgetRuns.size()), palette),
         PictureMissing},
    };
    for (const Case& c : cases) {
        display.Workspace().WriteFile("H.PIX", c.file);
        if (surface) surface->Release();
        surface = nullptr;
        SurfaceImage image = Load("H.PIX", c.status);
        EXPECT_EQ(surface != nullptr, c.status == PictureLoaded) << c.what;
    }
}

TEST_P(PixPictures, DamagedDataStayInsideTheBuffers) {
    auto palette = TestPalette();
    auto indices = Indices(6 * 5, 3);
    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes runs = "\xFF\x01\xFF\x02\x7F" + Bytes(127, '\x03');  // far more than 30 pixels
    // The length 0xFFFFFFF0 would wrap around in 32 bits once an offset of 16 or more is added.
    // The cut file keeps 15 bytes of header and length field and 5 of data, and has no palette
    // left.
    const Case cases[] = {
        {"runs beyond the picture",
         PixFileWithPacked(6, 5, runs, std::uint32_t(runs.size()), palette)},
        {"length beyond the file", PixFileWithPacked(6, 5, "\x82\x04", 0xFFFFFFF0u, palette)},
        {"literal group cut by the length", PixFileWithPacked(6, 5, "\x7F\x01\x02", 3, palette)},
        {"run without its value", PixFileWithPacked(6, 5, "\x85", 1, palette)},
        {"file cut inside the data", PixFile(6, 5, indices, palette, false).substr(0, 20)},
        {"length field offset beyond the file",
         [&] {
             Bytes f = PixFile(6, 5, indices, palette, true);
             f[4] = char(250);
             return f;
         }()},
    };
    for (const Case& c : cases) {
        display.Workspace().WriteFile("D.PIX", c.file);
        if (surface) surface->Release();
        surface = nullptr;
        // Damaged data still count as loaded: the surface gets the size from the header, and the
        // pixels are not compared.
        SurfaceImage image = Load("D.PIX");
        EXPECT_EQ(image.width, 6) << c.what;
        EXPECT_EQ(image.height, 5) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, PixPictures, ::testing::Values(5, 6));

TEST(PixRuns, GroupsDecodeAsRunsAndLiterals) {
    struct Case {
        Bytes packed;
        std::vector<std::uint8_t> expected;
    };
    // A first byte of 128 or more repeats the next byte that many times less 128; a smaller one is
    // the number of literal bytes that follow. Counts of 0 are legal: 0x80 0x09 and 0x00 make
    // nothing, and 0x81 0x04 then gives a single 4. The explicit lengths keep the zero bytes
    // inside the data.
    const Case cases[] = {
        {Bytes("\x85\x07", 2), {7, 7, 7, 7, 7}},
        {Bytes("\x03\x01\x02\x03", 4), {1, 2, 3}},
        {Bytes("\x80\x09\x00\x81\x04", 5), {4}},
        {Bytes("\x02\x08\x09\x82\x00", 5), {8, 9, 0, 0}},
        {Bytes("\x05\x01", 2), {1}},  // literal group cut by the end of the data
    };
    for (const Case& c : cases) {
        std::uint8_t out[16];
        std::size_t made = DecodePixRuns(reinterpret_cast<const std::uint8_t*>(c.packed.data()),
                                         c.packed.size(), out, 16);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + made), c.expected);
    }
    std::uint8_t small[3] = {};
    // A run of 127 stops when the output is full, and the result counts the bytes written, not
    // those the run asked for.
    EXPECT_EQ(DecodePixRuns(reinterpret_cast<const std::uint8_t*>("\xFF\x06"), 2, small, 3), 3u);
}

}  // namespace
