// The BMP, PCX, TGA, PI1 and PIC readers, through LoadPicture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/files/picture_loader.h"
#include "fixtures.h"
#include "support/display_fixture.h"
#include "surface_reading.h"

namespace {

// Takes components of 0 to 63, as palette entries hold them, and drops the lowest bit wherever the
// layout has five bits. Pixel6(0, 32, 63) gives 0x041F with six green bits and 0x021F with five.
std::uint16_t Pixel6(int r, int g, int b) {
    if (GreenBits == 6) return std::uint16_t((r >> 1) << 11 | g << 5 | (b >> 1));
    return std::uint16_t((r >> 1) << 10 | (g >> 1) << 5 | (b >> 1));
}

// Goes from the highest byte down, so the byte at `at` ends up lowest. The cast keeps a negative
// char from spreading its sign over the higher bits, and at() throws if the file is too short.
std::uint32_t ReadLe32ForTest(const Bytes& file, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(file.at(at + i));
    return value;
}

// The test parameter is the number of green bits, 5 or 6, handed to the headless display. The
// destructor drops the surface in its body, before the members go, so the surface is released
// while its display still exists.
class PictureReaders : public ::testing::TestWithParam<int> {
protected:
    PictureReaders() : display(GetParam()) {}
    ~PictureReaders() override { Drop(); }
    // Clearing the pointer makes a second call harmless, and lets a test see from a null surface
    // that the latest load gave none.
    void Drop() {
        if (surface != nullptr) surface->Release();
        surface = nullptr;
    }
    // Writes the bytes under the given name in the workspace and loads them by that name. A wrong
    // status is only recorded, and without a surface the image comes back as 0 x 0, so tests
    // assert the size before they look at pixels.
    SurfaceImage Load(const std::string& name, const Bytes& file,
                      std::uint8_t expectedStatus = PictureLoaded) {
        Drop();
        display.Workspace().WriteFile(name, file);
        EXPECT_EQ(LoadPicture(name.c_str(), &surface, palette), expectedStatus) << name;
        return ReadSurface(surface);
    }
    HeadlessDisplay display;
    IDirectDrawSurface* surface = nullptr;
    std::uint8_t palette[768] = {};
};

TEST_P(PictureReaders, Bmp16StandsUprightInTheDisplayLayout) {
    // 3 x 2, with stored rows padded from 6 to 8 bytes.
    std::vector<std::uint16_t> pixels = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x0421};
    SurfaceImage image = Load("T.BMP", Bmp16File(3, 2, pixels));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    std::vector<std::uint16_t> expected = pixels;
    // Going from five to six green bits must keep full green full: 31 becomes 63, not 62, while
    // the 1 in 0x0421 becomes 2, which gives 0x0841.
    if (GreenBits == 6) expected = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x0841};
    EXPECT_EQ(image.pixels, expected);
}

// 16-bit bitmaps as ImageMagick writes them: bit fields in a version-5 header.
class ToolBitmaps : public PictureReaders {
protected:
    // Needs the convert command on the path. The parentheses are escaped for the shell, and the
    // file is written in the workspace so that it can be read back from there.
    Bytes Convert(const std::string& subtype) {
        // Top row red and lime, bottom row blue and white.
        std::string command =
            "cd '" + display.Workspace().Path() +
            "' && convert -size 1x1 xc:red xc:lime +append \\( -size 1x1 xc:blue xc:white "
            "+append \\) -append -define bmp:subtype=" +
            subtype + " TOOL.BMP";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return display.Workspace().ReadFile("TOOL.BMP");
    }
};

TEST_P(ToolBitmaps, BitFieldsOf555And565AreShownInTheDisplayLayout) {
    const std::vector<std::uint16_t> expected565 = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const std::vector<std::uint16_t> expected555 = {0x7C00, 0x03E0, 0x001F, 0x7FFF};
    for (const char* subtype : {"RGB555", "RGB565"}) {
        Bytes file = Convert(subtype);
        // Makes sure the tool really stored bit fields; with another value here the test would
        // pass or fail for a different kind of file.
        ASSERT_EQ(ReadLe32ForTest(file, 30), 3u) << subtype << ": bit fields";
        SurfaceImage image = Load("B.BMP", file);
        ASSERT_EQ(image.width, 2) << subtype;
        ASSERT_EQ(image.height, 2) << subtype;
        EXPECT_EQ(image.pixels, GreenBits == 6 ? expected565 : expected555) << subtype;
    }
}

TEST_P(ToolBitmaps, OtherBitFieldsAreRefused) {
    Bytes file = Convert("RGB565");
    Bytes masks;
    for (std::uint32_t mask : {0x0F00u, 0x00F0u, 0x000Fu}) Put32(masks, mask);
    // The three masks of four bytes each, red, green and blue, start at 54, after the 14-byte file
    // header and the first 40 bytes of the info header. Four bits per colour is neither 555 nor
    // 565.
    file.replace(54, 12, masks);
    Load("O.BMP", file, PictureMissing);
    EXPECT_EQ(surface, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ToolBitmaps, ::testing::Values(5, 6));

TEST_P(PictureReaders, Bmp8UsesItsColourTableAndSkipsRowPadding) {
    std::vector<std::uint8_t> table(768, 0);
    // The table is stored blue, green, red, so offset 2 of an entry is its red.
    table[3 * 5 + 2] = 255;                      // index 5: red
    table[3 * 6] = 252, table[3 * 6 + 1] = 128;  // index 6: blue 252, green 128
    // A width of 318 is not a multiple of 4, so each stored row has two padding bytes to reach
    // 320. A reader that took them for pixels would drift by two more columns with every row.
    const int width = 318, height = 3;
    std::vector<std::uint8_t> indices(width * height, 0);
    // The top row is all index 5 and the bottom row alternates 0 and 6, while the middle row stays
    // 0. A shifted or swapped row therefore shows up in the checks below.
    for (int x = 0; x < width; ++x)
        indices[x] = 5, indices[2 * width + x] = std::uint8_t(x % 2 ? 6 : 0);
    SurfaceImage image = Load("e.bmp", Bmp8File(width, height, indices, table));
    ASSERT_EQ(image.width, width);
    EXPECT_EQ(image.At(0, 0), GreenBits == 6 ? 0xF800 : 0x7C00);
    EXPECT_EQ(image.At(317, 0), GreenBits == 6 ? 0xF800 : 0x7C00);
    EXPECT_EQ(image.At(100, 1), 0);
    // Odd columns hold index 6, whose 8-bit colours lose two bits: green 128 becomes 32 and blue
    // 252 becomes 63.
    EXPECT_EQ(image.At(1, 2), Pixel6(0, 32, 63));
    EXPECT_EQ(image.At(317, 2), Pixel6(0, 32, 63));
    // The palette handed back is in red, green, blue order with 6-bit values, so the red of index
    // 5 is its first byte, 255 >> 2 = 63.
    EXPECT_EQ(palette[3 * 5], 63);
}

TEST_P(PictureReaders, PcxRunsLinesAndTrailingPalette) {
    std::vector<std::uint8_t> palette8(768, 0);
    palette8[3 * 7] = 255;
    palette8[3 * 63 + 1] = 255;
    // Lines of 4 bytes (one padding byte) for a picture 3 wide, 2 high:
    // C3 07 -> 7 7 7, 3F -> 63 (padding), C0 09 -> nothing, 01 3F C2 00 -> 1 63 0 0
    Bytes data = Bytes("\xC3\x07\x3F\xC0\x09\x01\x3F\xC2\x00", 9);
    // The corners are inclusive: 12 - 10 + 1 = 3 columns and 21 - 20 + 1 = 2 rows. An origin other
    // than zero shows that the size comes from the difference and not from the right and bottom
    // edges.
    SurfaceImage image = Load("t.pcx", PcxFile(10, 20, 12, 21, 4, data, palette8));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    std::uint16_t red = Pixel6(63, 0, 0), green = Pixel6(0, 63, 0), black = 0;
    std::uint16_t one = Pixel6(0, 0, 0);
    EXPECT_EQ(image.pixels, (std::vector<std::uint16_t>{red, red, red, one, green, black}));
    // No mark before the last 768 bytes: no palette, the indices stay dark.
    image = Load("n.pcx", PcxFile(0, 0, 319, 0, 320, Bytes("\xC3\x07", 2), palette8, 0));
    EXPECT_EQ(image.width, 320);
    // Index 7 is red in those 768 bytes, so black here shows that they were not taken for a
    // palette.
    EXPECT_EQ(image.At(0, 0), 0);
}

TEST_P(PictureReaders, TgaCollectsColoursInOrderAndBlackIsEntryZero) {
    // 300 distinct colours that stay distinct after dropping two bits, then black.
    const int width = 301;
    std::vector<std::uint8_t> rgb;
    // The low six bits of c go into red and the rest into green, shifted so that they survive the
    // loss of two bits; i = 64 gives c = 65, red 1 and green 1. Blue is 1 throughout, so none of
    // the 300 colours is black.
    for (int i = 0; i < 300; ++i) {
        int c = i + 1;
        rgb.push_back(std::uint8_t((c & 63) << 2));
        rgb.push_back(std::uint8_t(((c >> 6) & 63) << 2));
        rgb.push_back(4);
    }
    rgb.insert(rgb.end(), {0, 0, 0});
    SurfaceImage image = Load("c.tga", TgaFile(width, 1, rgb, true));
    ASSERT_EQ(image.width, width);
    // Black holds entry 0, so the first 255 colours fill entries 1 to 255. Pixels 255 to 299 find
    // no entry left and show black, and pixel 300 is black itself.
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(image.At(i, 0), Pixel6(rgb[3 * i] >> 2, rgb[3 * i + 1] >> 2, 1)) << i;
    for (int i = 255; i < width; ++i) ASSERT_EQ(image.At(i, 0), 0) << i;
    EXPECT_EQ(palette[0] | palette[1] | palette[2], 0);
    EXPECT_EQ(palette[3 * 1], (rgb[0] >> 2));
}

TEST_P(PictureReaders, TgaRowsFollowTheOrigin) {
    std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 0, 255};  // first stored row red, second blue
    SurfaceImage top = Load("top.TGA", TgaFile(1, 2, rgb, true));
    EXPECT_EQ(top.At(0, 0), Pixel6(63, 0, 0));
    // The same stored bytes with a bottom origin: the red row, stored first, must now come out as
    // row 1.
    SurfaceImage bottom = Load("bottom.TGA", TgaFile(1, 2, rgb, false));
    EXPECT_EQ(bottom.At(0, 0), Pixel6(0, 0, 63));
    EXPECT_EQ(bottom.At(0, 1), Pixel6(63, 0, 0));
}

// A row is 20 groups of 16 pixels, and a group is four big-endian plane words, 8 bytes in all. Bit
// 15 belongs to the leftmost pixel, and plane n gives bit n of its index, so planes 0 and 3
// together make 1 + 8 = 9.
TEST_P(PictureReaders, Pi1PaletteWordsAndBitPlanes) {
    Bytes screen(32000, '\0');
    // First group: plane words 0x8000, 0, 0, 0x8000 -> leftmost pixel 9.
    screen[0] = char(0x80);
    screen[6] = char(0x80);
    // Last group of row 199: plane 1 all ones -> index 2 for all 16 pixels.
    std::size_t last = (199 * 20 + 19) * 8;
    // The last group starts at 3999 * 8 = 31992 and ends with the 32000 bytes. Plane 1 is its
    // second word, at offset 2.
    screen[last + 2] = screen[last + 3] = char(0xFF);
    std::vector<std::uint16_t> words(16, 0);
    // Each colour has three bits in a digit of its own, red highest, and the full value 7 must
    // become 63.
    words[9] = 0x0777;
    words[2] = 0x0700;
    SurfaceImage image = Load("D.PI1", Pi1File(words, screen));
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(image.At(0, 0), GreenBits == 6 ? 0xFFFF : 0x7FFF);
    for (int x = 1; x < 16; ++x) EXPECT_EQ(image.At(x, 0), 0);
    EXPECT_EQ(image.At(304, 199), Pixel6(63, 0, 0));
    EXPECT_EQ(image.At(319, 199), Pixel6(63, 0, 0));
    EXPECT_EQ(palette[3 * 9 + 1], 63);
    EXPECT_EQ(palette[3 * 2], 63);
}

TEST_P(PictureReaders, PicIsARawScreenImage) {
    Bytes file;
    // The pixel words are expected back unchanged in both layouts. Taking them modulo 65536 gives
    // the last pixel 307199 * 7 = 2150393, stored as 53241.
    for (int i = 0; i < 640 * 480; ++i) Put16(file, unsigned(i * 7) & 0xFFFF);
    file += Bytes(768, '\x11');
    SurfaceImage image = Load("S.PIC", file);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.At(5, 0), 35);
    EXPECT_EQ(image.At(639, 479), std::uint16_t((640 * 480 - 1) * 7));
    // The palette bytes after the pixels are taken as they are: 0x11 stays 0x11 and is not shifted
    // down by two bits.
    EXPECT_EQ(palette[767], 0x11);
    // A cut file shows what it has; the rest is black.
    image = Load("CUT.PIC", file.substr(0, 10));
    // Ten bytes are five whole pixels, 0 to 4, so pixel 5 is the first one the file lacks. Load
    // still expects PictureLoaded.
    EXPECT_EQ(image.At(1, 0), 7);
    EXPECT_EQ(image.At(5, 0), 0);
    EXPECT_EQ(image.At(639, 479), 0);
}

TEST_P(PictureReaders, LargerPicturesAreCutToTheScreen) {
    std::vector<std::uint16_t> pixels(700 * 500, 0);
    pixels[0] = 0x001F;          // top-left, kept
    pixels[499 * 700] = 0x7C00;  // bottom-left, cut
    SurfaceImage image = Load("BIG.BMP", Bmp16File(700, 500, pixels));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.At(0, 0), 0x001F);
    // Rows are stored from the bottom up. A reader that kept the first 480 stored rows would show
    // row 499, with its 0x7C00, here.
    EXPECT_EQ(image.At(0, 479), 0);

    Bytes big = TgaFile(1000, 600, std::vector<std::uint8_t>(3 * 1000 * 600, 200), true);
    image = Load("BIG.TGA", big);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    // Each pair FF FF is a run of 63 pixels of index 255, and 9523 pairs make 599949 of the 600000
    // pixels. Lines of 1000 are no multiple of 63, so runs also cross line ends.
    image = Load("BIG.PCX", PcxFile(0, 0, 999, 599, 1000, Bytes(600 * 1000 / 63 * 2, '\xFF'),
                                    std::vector<std::uint8_t>(768, 8)));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
}

TEST_P(PictureReaders, VariantsThatAreNotReadGiveNoSurface) {
    Bytes bmp = Bmp16File(2, 2, {1, 2, 3, 4});
    Bytes compressed = bmp, topDown = bmp, deep = bmp;
    // Each variant changes one header field of a file that is otherwise well formed, so a refusal
    // can only come from that field. Offset 30 is the compression.
    compressed[30] = 1;
    // The height at offsets 22 to 25 becomes 0xFFFFFFFE, which is -2: a BMP whose rows run from
    // the top down.
    topDown[25] = char(0xFF), topDown[24] = topDown[23] = char(0xFF), topDown[22] = char(0xFE);
    deep[28] = 24;
    Bytes tga = TgaFile(1, 1, {1, 2, 3}, true);
    Bytes rle = tga, mapped = tga;
    // Type 10 is true colour with run-length packing, and byte 1 says whether there is a colour
    // map.
    rle[2] = 10;
    mapped[1] = 1;
    Bytes pcx =
        PcxFile(0, 0, 1, 1, 2, Bytes("\x01\x02\x03\x04", 4), std::vector<std::uint8_t>(768, 0));
    Bytes planes = pcx, inverted = pcx;
    planes[65] = 3;
    // The right edge becomes 0xFFFE, -2 as a signed word, which lies left of the left edge at 0.
    inverted[8] = char(0xFE), inverted[9] = char(0xFF);
    for (const auto& [name, file] :
         std::vector<std::pair<std::string, Bytes>>{{"C.BMP", compressed},
                                                    {"T.BMP", topDown},
                                                    {"D.BMP", deep},
                                                    {"R.TGA", rle},
                                                    {"M.TGA", mapped},
                                                    {"P.PCX", planes},
                                                    {"I.PCX", inverted},
                                                    {"A.GIF", "GIF89a"},
                                                    {"A.XYZ", "data"}}) {
        Load(name, file, PictureMissing);
        EXPECT_EQ(surface, nullptr) << name;
    }
}

TEST_P(PictureReaders, EveryCutOfAFileLoadsWithoutReadingOutside) {
    std::vector<std::pair<std::string, Bytes>> files = {
        {"A.BMP",
         Bmp8File(5, 3, std::vector<std::uint8_t>(15, 9), std::vector<std::uint8_t>(768, 77))},
        {"B.BMP", Bmp16File(5, 3, std::vector<std::uint16_t>(15, 0x1234))},
        {"C.PCX", PcxFile(0, 0, 4, 2, 6, Bytes(18, '\x05'), std::vector<std::uint8_t>(768, 40))},
        {"D.TGA", TgaFile(5, 3, std::vector<std::uint8_t>(45, 90), false)},
        {"E.PI1", Pi1File({0x777}, Bytes(32000, '\x5A'))},
        {"F.PIX", PixFile(5, 3, std::vector<std::uint8_t>(15, 4), TestPalette(), false)},
    };
    for (const auto& [name, file] : files) {
        // The steps grow with the length: 0 to 8 one by one, then 10, 12, 14, 16, 19 and so on.
        // Cuts inside the header are tried closely, and the 32000 bytes of screen data take only a
        // few dozen loads.
        for (std::size_t length = 0; length <= file.size(); length += 1 + length / 8) {
            // Load is not used because it expects one fixed status, while here both a picture and
            // a refusal are fine.
            Drop();
            display.Workspace().WriteFile(name, file.substr(0, length));
            std::uint8_t status = LoadPicture(name.c_str(), &surface, palette);
            EXPECT_TRUE(status == PictureLoaded || status == PictureMissing)
                << name << " " << length;
        }
    }
}

TEST_P(PictureReaders, DamagedHeadersLoadWithoutReadingOutside) {
    struct Case {
        std::string name;
        Bytes file;
        // How many leading bytes are damaged, one at a time; for the PCX that is less than its
        // whole 128-byte header.
        std::size_t headerSize;
    };
    const Case files[] = {
        {"A.BMP",
         Bmp8File(6, 4, std::vector<std::uint8_t>(24, 200), std::vector<std::uint8_t>(768, 77)),
         54},
        {"B.BMP", Bmp16File(6, 4, std::vector<std::uint16_t>(24, 0x1234)), 54},
        {"C.PCX", PcxFile(0, 0, 5, 3, 6, Bytes(24, '\x05'), std::vector<std::uint8_t>(768, 40)),
         70},
        {"D.TGA", TgaFile(6, 4, std::vector<std::uint8_t>(72, 90), true), 18},
        {"F.PIX", PixFile(6, 4, std::vector<std::uint8_t>(24, 4), TestPalette(), false), 16},
        {"G.PIX", PixFile(6, 4, std::vector<std::uint8_t>(24, 4), TestPalette(), true), 16},
    };
    for (const auto& [name, file, headerSize] : files) {
        for (std::size_t at = 0; at < headerSize; ++at) {
            // Zero, the highest byte without a sign bit, the sign bit alone and all bits set push
            // sizes and offsets to their extremes. With 228 header bytes in the six files this
            // makes 912 loads.
            for (std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
                Bytes damaged = file;
                damaged[at] = char(value);
                Drop();
                display.Workspace().WriteFile(name, damaged);
                std::uint8_t status = LoadPicture(name.c_str(), &surface, palette);
                // Failing to get a surface also counts as an orderly answer here, unlike in the
                // test of cut files.
                ASSERT_TRUE(status == PictureLoaded || status == PictureMissing ||
                            status == PictureNoSurface)
                    << name << " byte " << at << " = " << int(value);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, PictureReaders, ::testing::Values(5, 6));

}  // namespace
