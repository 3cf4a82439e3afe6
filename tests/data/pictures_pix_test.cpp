// The data tool's PIX writer and colour quantiser, read back through the
// game's own picture loader.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files/picture_loader.h"
#include "support/display_fixture.h"

// The tool is a program, not a library: its writer and quantiser are
// compiled into this test directly.
#include "../../tools/mkdata/palette_quantise.cpp"
#include "../../tools/mkdata/pic_image.cpp"
#include "../../tools/mkdata/pix_writer.cpp"

namespace {

// A simple generator, so the cases are the same on every run.
std::uint32_t Next(std::uint32_t& state) {
    // Unsigned arithmetic wraps at 2^32 by definition, so the sequence is the same on every
    // platform.
    state = state * 1664525u + 1013904223u;
    // The top byte is returned because the low bits of such a generator repeat after short
    // periods. From state 1 the first result is 60.
    return state >> 24;
}

// Palette values are 6-bit, 0 to 63. Entry 0 is black and entry 7 is (7, 35, 13); colours repeat
// every 64 entries, so index 7 and index 71 look alike once loaded. The indices are taken as
// given, without a check against width * height.
IndexedPicture Picture(int width, int height, const std::vector<std::uint8_t>& indices) {
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.indices = indices;
    for (int i = 0; i < 256; ++i) {
        picture.palette[3 * i] = static_cast<std::uint8_t>(i % 64);
        picture.palette[3 * i + 1] = static_cast<std::uint8_t>((i * 5) % 64);
        picture.palette[3 * i + 2] = static_cast<std::uint8_t>((i * 11) % 64);
    }
    return picture;
}

// The data length follows the 11-byte header, low byte first: two bytes wide for a 320 x 200
// picture, four for other sizes. 64000 in the short form is 0, 250.
std::uint32_t LengthField(const std::vector<std::uint8_t>& file, bool twoBytes) {
    std::uint32_t v = file[11] | file[12] << 8;
    if (!twoBytes)
        v |= static_cast<std::uint32_t>(file[13]) << 16 | static_cast<std::uint32_t>(file[14])
                                                              << 24;
    return v;
}

// Independent decoder of the run-length code; false if a group runs past the data.
bool Unpack(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& out) {
    out.clear();
    for (std::size_t at = 0; at < packed.size();) {
        const std::uint8_t k = packed[at++];
        // A count byte of 128 or more repeats the next byte k - 128 times, 127 at most: 131, 9
        // gives 9, 9, 9. A smaller one is followed by k bytes to copy as they are.
        if (k >= 128) {
            if (at >= packed.size()) return false;
            out.insert(out.end(), k - 128, packed[at++]);
        } else {
            if (packed.size() - at < k) return false;
            out.insert(out.end(), packed.begin() + static_cast<long>(at),
                       packed.begin() + static_cast<long>(at + k));
            at += k;
        }
    }
    return true;
}

// Writes the picture with the tool's writer and loads it with the game's loader.
std::vector<std::uint16_t> RoundTrip(const HeadlessDisplay& display,
                                     const IndexedPicture& picture) {
    const std::vector<std::uint8_t> file = EncodePix(picture);
    display.Workspace().WriteFile("ROUND.PIX", std::string(file.begin(), file.end()));
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(LoadPicture("ROUND.PIX", &surface, nullptr), PictureLoaded);
    std::vector<std::uint16_t> pixels;
    // The empty result fails the caller's size check, so a picture that does not load is not
    // compared pixel by pixel.
    if (!surface) return pixels;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) == DDResult::Ok) {
        for (int y = 0; y < picture.height; ++y) {
            // Rows are lPitch bytes apart, which may be more than the picture's width in pixels
            // takes up.
            const auto* row = reinterpret_cast<const std::uint16_t*>(
                static_cast<const char*>(desc.lpSurface) +
                static_cast<std::ptrdiff_t>(y) * desc.lPitch);
            pixels.insert(pixels.end(), row, row + picture.width);
        }
        surface->Unlock(desc.lpSurface);
    }
    surface->Release();
    return pixels;
}

// The 16-bit pixel expected for an index: red and blue lose their lowest bit to fit five, green
// keeps its six. Entry 7, (7, 35, 13), becomes 3 << 11 | 35 << 5 | 6 = 7270.
std::uint16_t Shown(const IndexedPicture& picture, std::uint8_t index) {
    const std::uint8_t* p = &picture.palette[3 * static_cast<std::size_t>(index)];
    return static_cast<std::uint16_t>((p[0] >> 1) << 11 | p[1] << 5 | (p[2] >> 1));
}

// expectPacked tells whether the data should come out shorter than one byte a pixel; if not, the
// length field has to equal the area.
struct PixCase {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> (*make)(int width, int height);
    bool expectPacked;
};

std::vector<std::uint8_t> Flat(int w, int h) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 7);
}

// The state starts at 1 on each call, so two calls of the same size give the same pixels.
std::vector<std::uint8_t> Noise(int w, int h) {
    std::uint32_t state = 1;
    std::vector<std::uint8_t> v(static_cast<std::size_t>(w) * h);
    for (auto& b : v) b = static_cast<std::uint8_t>(Next(state));
    return v;
}

// Runs of every length from 1 to 300 (longer than one group holds).
std::vector<std::uint8_t> Runs(int w, int h) {
    // The first run is 2 long and the lengths grow to 300, then start again at 1. Neighbouring
    // runs have different values even where the byte wraps from 255 to 0, so they cannot merge
    // into longer ones.
    std::vector<std::uint8_t> v;
    for (int length = 1; v.size() < static_cast<std::size_t>(w) * h; ++length)
        v.insert(v.end(), static_cast<std::size_t>(length % 300 + 1),
                 static_cast<std::uint8_t>(length));
    // The last run usually overshoots the picture and is cut here.
    v.resize(static_cast<std::size_t>(w) * h);
    return v;
}

// 127 different bytes (one literal group, 128 bytes) and a run of 3 (2 bytes):
// packed, exactly as long as the 130 pixels themselves.
std::vector<std::uint8_t> PackedAsLongAsStored(int w, int h) {
    std::vector<std::uint8_t> v;
    // Odd i give 1 to 125 and even i 255 down to 129, so no byte repeats. The last one is 129, not
    // 9, which keeps the run of 3 that follows at exactly 3.
    for (int i = 0; i < 127; ++i) v.push_back(static_cast<std::uint8_t>(i % 2 ? i : 255 - i));
    v.insert(v.end(), 3, 9);
    v.resize(static_cast<std::size_t>(w) * h, 9);
    return v;
}

// Packing has to win outright to be used: the 130-pixel case ties and is stored, and a single
// pixel would grow to two bytes. The 320 x 200 cases take the short length field once with packed
// and once with stored data.
const PixCase PixCases[] = {
    {"flat full screen", 640, 480, Flat, true},
    {"noise", 200, 150, Noise, false},
    {"runs longer than a group", 640, 480, Runs, true},
    {"flat 320 x 200 (short length field)", 320, 200, Flat, true},
    {"noise 320 x 200 (stored, length 64000)", 320, 200, Noise, false},
    {"packing saves nothing", 130, 1, PackedAsLongAsStored, false},
    {"one pixel", 1, 1, Flat, false},
};

TEST(PixWriter, PicturesComeBackPixelForPixelThroughTheGamesLoader) {
    HeadlessDisplay display;
    for (const PixCase& c : PixCases) {
        const IndexedPicture picture = Picture(c.width, c.height, c.make(c.width, c.height));
        const std::vector<std::uint8_t> file = EncodePix(picture);
        const bool shortLength = c.width == 320 && c.height == 200;
        const std::uint32_t area = static_cast<std::uint32_t>(c.width * c.height);
        const std::uint32_t length = LengthField(file, shortLength);
        EXPECT_EQ(length < area, c.expectPacked) << c.what;
        // Header, length field, data and a palette of 256 * 3 = 768 bytes, with nothing between or
        // after. For one pixel that is 11 + 4 + 1 + 768 = 784.
        EXPECT_EQ(file.size(), 11u + (shortLength ? 2u : 4u) + length + 768u) << c.what;

        const std::vector<std::uint16_t> pixels = RoundTrip(display, picture);
        ASSERT_EQ(pixels.size(), area) << c.what;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], Shown(picture, picture.indices[i])) << c.what << " at " << i;
    }
}

TEST(PixWriter, HeaderIsThePixHeader) {
    const std::vector<std::uint8_t> file = EncodePix(Picture(300, 200, Flat(300, 200)));
    const std::vector<std::uint8_t> header(file.begin(), file.begin() + 11);
    // Width and height are little-endian pairs after the first five bytes: 44, 1 is 44 + 256 = 300
    // and 200, 0 is 200.
    EXPECT_EQ(header, (std::vector<std::uint8_t>{'P', 'I', 'X', 2, 11, 44, 1, 200, 0, 0, 1}));
}

TEST(PixWriter, PackedDataDecodeToExactlyThePicture) {
    for (const PixCase& c : PixCases) {
        const std::vector<std::uint8_t> indices = c.make(c.width, c.height);
        std::vector<std::uint8_t> unpacked;
        // Calls PackRuns directly, so the code is checked for pictures that EncodePix would store
        // unpacked too. Comparing indices also tells apart entries that share a colour.
        ASSERT_TRUE(Unpack(PackRuns(indices), unpacked)) << c.what;
        EXPECT_EQ(unpacked, indices) << c.what;
    }
}

TEST(PixWriter, SizesTheFormatCannotHoldAreRefused) {
    const struct {
        int width, height;
        std::size_t count;
    } bad[] = {
        {0, 10, 0}, {10, 0, 0}, {-1, 10, 10}, {32768, 1, 32768}, {4, 4, 15},
    };
    // The first four sizes come with a matching or plausible count, so it is the size that has to
    // be refused; 32768 is one more than a signed 16-bit number holds. The last has a valid size
    // but 15 indices for 16 pixels.
    for (const auto& b : bad) {
        IndexedPicture picture = Picture(1, 1, {0});
        picture.width = b.width;
        picture.height = b.height;
        picture.indices.assign(b.count, 0);
        EXPECT_THROW(EncodePix(picture), std::invalid_argument) << b.width << " x " << b.height;
    }
}

TEST(Quantiser, KeepsBlackTransparentAndColoursClose) {
    // Squares of 8 x 8 alternate between black and a gradient in which no two pixels are equal:
    // 1536 colours, far more than 256 entries can hold, so the quantiser has to merge some. Blue
    // stays at 0.5, so no gradient pixel is black.
    Image image = MakeImage(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            image.At(x, y) = (x / 8 + y / 8) % 2 ? Rgb{0, 0, 0} : Rgb{x / 63.0f, y / 47.0f, 0.5f};
    for (bool dither : {false, true}) {
        const IndexedPicture picture = Quantise(image, dither);
        ASSERT_EQ(picture.indices.size(), 64u * 48u);
        // The OR of the three channels is 0 only if each of them is.
        EXPECT_EQ(picture.palette[0] | picture.palette[1] | picture.palette[2], 0)
            << "entry 0 is black";
        for (std::uint8_t v : picture.palette) ASSERT_LT(v, 64);
        const Image shown = ExpandIndexed(picture);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const Rgb& want = image.At(x, y);
                const std::size_t at = static_cast<std::size_t>(y) * 64 + x;
                if (want.r == 0 && want.g == 0 && want.b == 0) {
                    // Black must map to entry 0 with dithering on as well, and the check below
                    // keeps other colours off that entry, however dark they are.
                    ASSERT_EQ(picture.indices[at], 0) << x << "," << y;
                    continue;
                }
                EXPECT_NE(picture.indices[at], 0) << x << "," << y;
                const Rgb got = shown.At(x, y);
                // Fewer colours than the picture has: close, not exact.
                EXPECT_NEAR(got.r, want.r, 0.1f);
                EXPECT_NEAR(got.g, want.g, 0.1f);
                EXPECT_NEAR(got.b, want.b, 0.1f);
            }
    }
}

TEST(Quantiser, FewColoursAreKeptExactly) {
    const Rgb colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}};
    Image image = MakeImage(50, 10);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 10; ++y) image.At(x, y) = colours[x / 10];
    // Dithering is on, yet five colours fit the palette, so there should be no error to spread
    // into neighbouring pixels.
    const Image shown = ExpandIndexed(Quantise(image, true));
    for (int x = 0; x < 50; ++x) {
        const Rgb want = colours[x / 10], got = shown.At(x, 5);
        // Palette levels are 1/63 apart and the tolerance is just over one level. 0.5 falls
        // between levels 31 and 32, so it cannot be met exactly.
        EXPECT_NEAR(got.r, want.r, 1 / 62.0f) << x;
        EXPECT_NEAR(got.g, want.g, 1 / 62.0f) << x;
        EXPECT_NEAR(got.b, want.b, 1 / 62.0f) << x;
    }
}

}  // namespace
