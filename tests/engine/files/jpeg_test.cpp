// JPEG pictures through libjpeg, row by row into surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/files/jpeg_loader.h"
#include "engine/files/one_format.h"
#include "engine/files/picture_loader.h"
#include "fixtures.h"
#include "game/level_setup.h"
#include "game/playfield.h"
#include "support/display_fixture.h"
#include "surface_reading.h"
// Last: the library's header defines TRUE and FALSE as macros.
#include "engine/files/jpeg_library.h"

namespace {

// Quadrants of flat colour: red, green, blue, white (8 x 8 blocks, so they decode almost exactly).
std::vector<std::uint8_t> Quadrants(int width, int height) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Counts 0 and 1 for the upper quadrants, 2 and 3 for the lower ones.
            int q = (x >= width / 2) + 2 * (y >= height / 2);
            std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
            rgb.insert(rgb.end(), colours[q], colours[q] + 3);
        }
    return rgb;
}

// Compares a display pixel with 8-bit components in either layout; red starts at bit 11 with six
// green bits and at bit 10 with five. The tolerance absorbs JPEG loss: for a red of 200 the
// expected step is 25, and 24 to 26 pass.
bool Near(std::uint16_t pixel, int r, int g, int b) {
    int greenBits = GreenBits;
    int pr = (pixel >> (5 + greenBits)) & 31, pg = (pixel >> 5) & ((1 << greenBits) - 1),
        pb = pixel & 31;
    return std::abs(pr - (r >> 3)) <= 1 && std::abs(pg - (g >> (8 - greenBits))) <= 2 &&
           std::abs(pb - (b >> 3)) <= 1;
}

// The parameter is the number of green bits, so each test runs once for each pixel layout.
class JpegPictures : public ::testing::TestWithParam<int> {
protected:
    JpegPictures() : display(GetParam()) {}
    // The body runs before the members are destroyed, so the surface is released while the display
    // still exists.
    ~JpegPictures() override {
        if (surface != nullptr) surface->Release();
    }
    HeadlessDisplay display;
    IDirectDrawSurface* surface = nullptr;
};

TEST_P(JpegPictures, SamplesBecomeDisplayPixels) {
    struct Case {
        std::uint8_t r, g, b;
        std::uint16_t rgb565, rgb555;
    };
    // Components are cut and not rounded: (7, 3, 7) gives 0, while (8, 4, 8) sets the lowest bit
    // of each component in RGB565. With five green bits a green of 4 is lost too, hence 0x0401.
    for (Case c : {Case{255, 255, 255, 0xFFFF, 0x7FFF}, Case{8, 4, 8, 0x0821, 0x0401},
                   Case{0, 0, 0, 0, 0}, Case{7, 3, 7, 0, 0}, Case{255, 0, 0, 0xF800, 0x7C00}}) {
        std::uint8_t samples[6] = {c.r, c.g, c.b, c.r, c.g, c.b};
        std::uint8_t rows[2 * 8] = {};
        // Writes two pixels into row 1 of a buffer with 8 bytes a row, that is bytes 8 to 11.
        // Bytes 0 and 12 are looked at afterwards to catch a wrong row or a write past the width.
        ConvertRgbRow(rows, samples, 1, 8, 2);
        std::uint16_t expected = GreenBits == 6 ? c.rgb565 : c.rgb555;
        EXPECT_EQ(rows[8] | rows[9] << 8, expected);
        EXPECT_EQ(rows[10] | rows[11] << 8, expected);
        EXPECT_EQ(rows[0] | rows[12], 0);
    }
}

TEST_P(JpegPictures, DecodesIntoANewPlainSurface) {
    display.Workspace().WriteFile("FELD1.JPG", JpegFile(800, 600, Quadrants(800, 600), 3));
    // The null surface pointer asks the loader to create a surface of the picture's size.
    ASSERT_EQ(LoadPicture("FELD1.JPG", &surface, nullptr), PictureLoaded);
    SurfaceImage image = ReadSurface(surface);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    EXPECT_EQ(SurfaceCaps(surface) & DDSCAPS_SYSTEMMEMORY, 0u);
    EXPECT_TRUE(Near(image.At(10, 10), 255, 0, 0));
    EXPECT_TRUE(Near(image.At(790, 10), 0, 255, 0));
    EXPECT_TRUE(Near(image.At(10, 590), 0, 0, 255));
    EXPECT_TRUE(Near(image.At(799, 599), 255, 255, 255));
}

TEST_P(JpegPictures, ArchiveMemberDecodesExactlyAsTheLooseFile) {
    Bytes jpeg = JpegFile(64, 48, Quadrants(64, 48), 3);
    // The padding moves the picture away from the start of the archive, and the member behind it
    // makes sure that the picture does not end with the file.
    auto archive =
        BuildOneArchive({{"PAD", std::vector<std::uint8_t>(3000, 0xD8)},
                         {"TORVE.JPG", std::vector<std::uint8_t>(jpeg.begin(), jpeg.end())},
                         {"AFTER", std::vector<std::uint8_t>(100, 0xFF)}});
    display.Workspace().WriteFile("VIDEO.ONE", std::string(archive.begin(), archive.end()));
    // The archived picture has to be loaded first: once the loose file exists, it is found before
    // the archive.
    ASSERT_EQ(LoadJpegPicture("TORVE.JPG", &surface), 1);
    SurfaceImage archived = ReadSurface(surface);
    display.Workspace().WriteFile("TORVE.JPG", jpeg);
    IDirectDrawSurface* loose = nullptr;
    ASSERT_EQ(LoadJpegPicture("TORVE.JPG", &loose), 1);
    EXPECT_EQ(ReadSurface(loose).pixels, archived.pixels);
    EXPECT_EQ(archived.width, 64);
    loose->Release();
}

TEST_P(JpegPictures, ArchiveMemberEndsWhereItsSizeSays) {
    // The member holds the first half of a picture; the next member happens to hold the rest.
    Bytes jpeg = JpegFile(64, 48, Quadrants(64, 48), 3);
    // Cuts halfway between the last header and the end, so the decoder can start but runs out of
    // data.
    std::size_t scan = jpeg.find("\xFF\xDA"), cut = scan + (jpeg.size() - scan) / 2;
    ASSERT_NE(scan, Bytes::npos);
    Bytes head = jpeg.substr(0, cut), rest = jpeg.substr(cut);
    auto archive =
        BuildOneArchive({{"CUT.JPG", std::vector<std::uint8_t>(head.begin(), head.end())},
                         {"REST", std::vector<std::uint8_t>(rest.begin(), rest.end())}});
    display.Workspace().WriteFile("VIDEO.ONE", std::string(archive.begin(), archive.end()));
    ASSERT_EQ(LoadJpegPicture("CUT.JPG", &surface), 1);
    display.Workspace().WriteFile("CUT.JPG", head);
    IDirectDrawSurface* loose = nullptr;
    ASSERT_EQ(LoadJpegPicture("CUT.JPG", &loose), 1);
    // Equal pixels show that both reads ended at the same byte. Had the archived one run on into
    // REST, its lower part would show the real picture.
    EXPECT_EQ(ReadSurface(surface).pixels, ReadSurface(loose).pixels);
    loose->Release();
}

TEST_P(JpegPictures, ProgressiveWorkIsBounded) {
    struct Case {
        const char* what;
        Bytes file;
        std::uint8_t status;
    };
    // The cases sit on both sides of the limits. 100 scans pass and 101 do not; 6000 x 4000 is
    // exactly 24 million pixels and passes. The 4096 x 4096 case, at about 16.8 million pixels and
    // 20 scans, stays below both numbers and is still refused, while the same scans over 1024 x
    // 1024 pass.
    const Case cases[] = {
        {"a few scans", RepeatedRowJpegFile(64, 48, 0), PictureLoaded},
        {"100 scans", RepeatedRowJpegFile(64, 48, 100), PictureLoaded},
        {"101 scans", RepeatedRowJpegFile(64, 48, 101), PictureMissing},
        {"190 scans", RepeatedRowJpegFile(16, 16, 190), PictureMissing},
        {"2000 scans, one read again and again",
         JpegWithLastScanRepeated(RepeatedRowJpegFile(64, 48, 0), 1996), PictureMissing},
        {"8192 x 8192 declared, far more memory than allowed",
         JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 0), 8192, 8192), PictureMissing},
        {"4096 x 4096 declared, 20 scans over its blocks",
         JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 20), 4096, 4096), PictureMissing},
        {"sequential, 8192 x 8192 declared: over 24 million pixels",
         JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 1), 8192, 8192), PictureMissing},
        {"sequential, 6000 x 4000 declared",
         JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 1), 6000, 4000), PictureLoaded},
        {"1024 x 1024 declared, 20 scans over its blocks",
         JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 20), 1024, 1024), PictureLoaded},
    };
    for (const Case& c : cases) {
        display.Workspace().WriteFile("P.JPG", c.file);
        IDirectDrawSurface* made = nullptr;
        EXPECT_EQ(LoadPicture("P.JPG", &made, nullptr), c.status) << c.what;
        // A surface must exist exactly when the status says so, or a caller would leak it or use a
        // null pointer.
        EXPECT_EQ(made != nullptr, c.status == PictureLoaded) << c.what;
        if (made != nullptr) made->Release();
    }
}

TEST_P(JpegPictures, DecodesFromAStreamInMemory) {
    Bytes jpeg = JpegFile(16, 8, Quadrants(16, 8), 3);
    // The stream reads directly from the string's memory, so the string must outlive the decoding.
    std::FILE* stream = fmemopen(jpeg.data(), jpeg.size(), "rb");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(LoadJpegStream(stream, &surface), 1);
    EXPECT_TRUE(Near(ReadSurface(surface).At(0, 7), 0, 0, 255));
    Bytes junk = "junk";
    IDirectDrawSurface* none = nullptr;
    EXPECT_EQ(LoadJpegStream(fmemopen(junk.data(), junk.size(), "rb"), &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_P(JpegPictures, ExistingSurfaceKeepsEverythingOutsideThePicture) {
    display.Workspace().WriteFile("L.JPG", JpegFile(16, 8, Quadrants(16, 8), 3));
    surface = MakeSurface(20, 10);
    FillSurface(surface, 0x1234);
    IDirectDrawSurface* before = surface;
    // With a surface already there the picture is drawn into it. It covers columns 0 to 15 and
    // rows 0 to 7, so column 16 and row 8 are the first that must keep the fill value.
    ASSERT_EQ(LoadPicture("L.JPG", &surface, nullptr), PictureLoaded);
    EXPECT_EQ(surface, before);
    SurfaceImage image = ReadSurface(surface);
    EXPECT_TRUE(Near(image.At(15, 0), 0, 255, 0));
    EXPECT_EQ(image.At(16, 0), 0x1234);
    EXPECT_EQ(image.At(0, 8), 0x1234);
    // A surface smaller than the picture takes only what fits.
    IDirectDrawSurface* small = MakeSurface(4, 3);
    ASSERT_EQ(LoadPicture("L.JPG", &small, nullptr), PictureLoaded);
    // The picture is cut and not scaled: pixel (3, 2) is still in the red quadrant, whose lower
    // right corner is at (7, 3).
    EXPECT_TRUE(Near(ReadSurface(small).At(3, 2), 255, 0, 0));
    small->Release();
}

TEST_P(JpegPictures, GreyscaleIsDecodedToRedGreenBlue) {
    std::vector<std::uint8_t> grey(16 * 16, 128);
    // One sample for each pixel in the file; the surface has to get it as three equal components.
    display.Workspace().WriteFile("G.JPG", JpegFile(16, 16, grey, 1));
    ASSERT_EQ(LoadPicture("G.JPG", &surface, nullptr), PictureLoaded);
    EXPECT_TRUE(Near(ReadSurface(surface).At(8, 8), 128, 128, 128));
}

TEST_P(JpegPictures, CmykIsRefused) {
    display.Workspace().WriteFile("K.JPG",
                                  JpegFile(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 60), 4));
    // Four components must lead to a refusal before a surface is made.
    EXPECT_EQ(LoadPicture("K.JPG", &surface, nullptr), PictureMissing);
    EXPECT_EQ(surface, nullptr);
}

TEST_P(JpegPictures, DamagedFilesFailLikeMissingOnes) {
    Bytes good = JpegFile(32, 32, Quadrants(32, 32), 3);
    Bytes noFrame = good;
    // Changes the baseline frame marker into one for a frame type that libjpeg does not support,
    // with the rest of the file intact.
    for (std::size_t i = 0; i + 1 < noFrame.size(); ++i)
        if (std::uint8_t(noFrame[i]) == 0xFF && std::uint8_t(noFrame[i + 1]) == 0xC0)
            noFrame[i + 1] = char(0xCF);
    // From nothing at all, through a lone start marker and a cut within the header tables, to a
    // file with no usable frame.
    std::vector<Bytes> damaged = {Bytes(), Bytes("\xFF\xD8", 2), good.substr(0, 100),
                                  "not a picture at all", noFrame};
    // A recognisable value that is never followed as a pointer. It shows that LoadJpegPicture
    // leaves the caller's pointer alone when it fails.
    IDirectDrawSurface* sentinel = reinterpret_cast<IDirectDrawSurface*>(0x2);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        display.Workspace().WriteFile("BAD.JPG", damaged[i]);
        IDirectDrawSurface* pointer = nullptr;
        EXPECT_EQ(LoadPicture("BAD.JPG", &pointer, nullptr), PictureMissing) << i;
        EXPECT_EQ(pointer, nullptr) << i;
        pointer = sentinel;
        EXPECT_EQ(LoadJpegPicture("BAD.JPG", &pointer), 0) << i;
        EXPECT_EQ(pointer, sentinel) << i;
    }
    // Data that end early are only a warning: the picture is still made.
    std::size_t scan = good.find("\xFF\xDA");
    ASSERT_NE(scan, Bytes::npos);
    ASSERT_GT(good.size(), scan + 40);
    // The scan header takes 14 bytes, so 26 bytes of coded data are left.
    display.Workspace().WriteFile("CUT.JPG", good.substr(0, scan + 40));
    EXPECT_EQ(LoadPicture("CUT.JPG", &surface, nullptr), PictureLoaded);
    EXPECT_EQ(ReadSurface(surface).width, 32);
    // And the loader works normally after a failure.
    display.Workspace().WriteFile("GOOD.JPG", good);
    IDirectDrawSurface* after = nullptr;
    EXPECT_EQ(LoadPicture("GOOD.JPG", &after, nullptr), PictureLoaded);
    ASSERT_NE(after, nullptr);
    after->Release();
}

// Without the decoder's library a picture fails like a missing file, from
// a file and from a stream, and one line on stderr says why, once.
TEST_P(JpegPictures, WithoutTheLibraryPicturesFailLikeMissingOnesAndSaySoOnce) {
    display.Workspace().WriteFile("GOOD.JPG", JpegFile(32, 32, Quadrants(32, 32), 3));
    // The first name cannot be loaded; the second can, but has none of the decoder's functions.
    // Both must end the same way.
    for (const char* library : {"libjpeg-not-installed.so.62", "libc.so.6"}) {
        LoadJpegLibraryFrom(library);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LoadPicture("GOOD.JPG", &surface, nullptr), PictureMissing) << library;
        EXPECT_EQ(surface, nullptr) << library;
        // The second failure with the same library, now through a stream; it must not add another
        // line to the message.
        EXPECT_EQ(
            LoadJpegStream(std::fopen((display.Workspace().Path() + "/GOOD.JPG").c_str(), "rb"),
                           &surface),
            0)
            << library;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("JPEG pictures cannot be decoded"), std::string::npos) << said;
    }
    // Goes back to the normal library. The choice outlives the test, so without this the later
    // tests could not decode anything.
    LoadJpegLibraryFrom(nullptr);
    EXPECT_EQ(LoadPicture("GOOD.JPG", &surface, nullptr), PictureLoaded);
}

TEST_P(JpegPictures, EveryCutAndFlippedByteIsSurvived) {
    Bytes good = JpegFile(24, 16, Quadrants(24, 16), 3);
    // The step of 3 makes i alternate between even and odd: even values cut the file at i,
    // starting with an empty one, and odd values change byte i.
    for (std::size_t i = 0; i < good.size(); i += 3) {
        Bytes bad = good;
        // 0x5A is even, so for odd i the mask is odd and never zero: the byte really changes.
        bad[i] = char(bad[i] ^ (0x5A + i));
        display.Workspace().WriteFile("F.JPG", i % 2 ? bad : good.substr(0, i));
        IDirectDrawSurface* made = nullptr;
        std::uint8_t status = LoadPicture("F.JPG", &made, nullptr);
        // Either result is fine, as some damage only spoils pixels. What must hold is that status
        // and surface agree.
        EXPECT_TRUE(status == 0 || status == 1);
        EXPECT_EQ(status == 1, made != nullptr);
        if (made) made->Release();
        // The same damage met while scaling down to cover a smaller surface.
        IDirectDrawSurface* cover = MakeSurface(8, 6);
        // The target of 8 x 6 is smaller than 24 x 16 both ways, which is what leads into the
        // scaling.
        status = LoadPictureCovering("F.JPG", cover);
        EXPECT_TRUE(status == 0 || status == 1);
        cover->Release();
    }
}

// A player's photograph, larger than the level picture in both directions
// (16:9): red, with blue bands at the far left and right that the cut to 4:3
// removes, a yellow band along the top and a green patch in the middle.
std::vector<std::uint8_t> Photo(int width, int height) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At 1600 columns each blue band is 160 wide, about 107 after scaling by 2/3, so the
            // cut of 133 columns removes it entirely.
            bool side = x < width / 10 || x >= width - width / 10, top = y < height / 20;
            bool middle =
                std::abs(2 * x - width) < width / 8 && std::abs(2 * y - height) < height / 8;
            std::uint8_t colour[3] = {200, 0, 0};
            // The order matters: the side bands win over the top band, so they stay blue over
            // their full height.
            if (side)
                colour[0] = 0, colour[2] = 255;
            else if (top)
                colour[1] = 200;
            else if (middle)
                colour[0] = 0, colour[1] = 200;
            rgb.insert(rgb.end(), colour, colour + 3);
        }
    return rgb;
}

TEST_P(JpegPictures, ALargePhotoShowsItsCentreInThePlayfield) {
    display.Workspace().WriteFile("FELD1.JPG", JpegFile(1600, 900, Photo(1600, 900), 3));
    surface = LoadLevelPictureFile("FELD1.JPG");
    ASSERT_NE(surface, nullptr);
    SurfaceImage image = ReadSurface(surface);
    // Scaled to 1067 x 600 and cut by 133 columns at each side.
    EXPECT_TRUE(Near(image.At(400, 300), 0, 200, 0));
    // The yellow band has 45 of 900 rows and shrinks to 30, so row 10 lies well inside it.
    EXPECT_TRUE(Near(image.At(400, 10), 200, 200, 0));
    // Column 0 comes from about column 200 of the photograph, just inside the red. Blue here would
    // mean a wrong cut.
    for (int x : {0, 3, 796, 799}) EXPECT_TRUE(Near(image.At(x, 300), 200, 0, 0)) << x;
    EXPECT_TRUE(Near(image.At(400, 599), 200, 0, 0));
    // And so into the hidden picture of the playfield.
    HiddenPicture = new std::uint16_t[640 * 480];
    ASSERT_TRUE(ResampleLevelPicture(surface));
    // The centre of the 640 x 480 picture, then the left edge of the same row.
    EXPECT_TRUE(Near(HiddenPicture[240 * 640 + 320], 0, 200, 0));
    EXPECT_TRUE(Near(HiddenPicture[240 * 640], 200, 0, 0));
    delete[] HiddenPicture;
    // The pointer is global, so it is cleared to keep later code from finding the freed buffer.
    HiddenPicture = nullptr;
}

// The game's own pictures are used pixel for pixel as decoded.
TEST_P(JpegPictures, ALevelPictureOfItsOwnSizeIsNotResampled) {
    std::vector<std::uint8_t> rgb;
    // The samples change from pixel to pixel, so a shift or an averaging would show, which flat
    // quadrants could hide.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            rgb.insert(rgb.end(),
                       {std::uint8_t(x * 7 + y), std::uint8_t(y * 3), std::uint8_t(x ^ y)});
    display.Workspace().WriteFile("FELD2.JPG", JpegFile(800, 600, rgb, 3));
    ASSERT_EQ(LoadPicture("FELD2.JPG", &surface, nullptr), PictureLoaded);
    IDirectDrawSurface* level = LoadLevelPictureFile("FELD2.JPG");
    // JPEG loss does not matter here, since both surfaces come from decoding the same file.
    EXPECT_EQ(ReadSurface(level).pixels, ReadSurface(surface).pixels);
    level->Release();
}

// Five green bits stand for RGB555 and six for RGB565.
INSTANTIATE_TEST_SUITE_P(BothLayouts, JpegPictures, ::testing::Values(5, 6));

}  // namespace
