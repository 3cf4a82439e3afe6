// LoadPicture: the reader chosen by the name, the surface it makes or fills,
// and its status.
#include <gtest/gtest.h>

#include "engine/files/one_format.h"
#include "engine/files/picture_loader.h"
#include "fixtures.h"
#include "support/display_fixture.h"
#include "surface_reading.h"

namespace {

// Runs LoadPicture against files written to a headless display's workspace and checks the status,
// the surface and the pixels that come back. A null surface pointer asks for a new surface, while
// one already set is drawn into. The fixture keeps one such pointer and releases it at the end;
// surfaces made in a loop are released by the test itself.
class PictureLoader : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the surface is released while the display
    // still exists.
    ~PictureLoader() override {
        if (surface != nullptr) surface->Release();
    }
    HeadlessDisplay display{6};
    IDirectDrawSurface* surface = nullptr;
};

TEST_F(PictureLoader, ExtensionChoosesTheReader) {
    auto palette = TestPalette();
    Bytes pix = PixFile(3, 2, {1, 2, 3, 4, 5, 6}, palette, true);
    Bytes jpeg = JpegFile(8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 200), 3);
    display.Workspace().WriteFile("TITEL.PIX", pix);
    display.Workspace().WriteFile("titel.pix", pix);
    display.Workspace().WriteFile("sub/TITEL.PIX", pix);
    display.Workspace().WriteFile("A.JPG.PIX", jpeg);
    display.Workspace().WriteFile("A.PIX.JPG", jpeg);
    display.Workspace().WriteFile("B.PIX.GIF", pix);
    struct Case {
        const char* name;
        int width;
    };
    // A.JPG.PIX holds a JPEG and must come out 8 wide, so .JPG decides even before a final .PIX,
    // while .PIX followed by .GIF loads nothing. Titel.Pix matches neither file's spelling
    // exactly; both hold the same picture, so either may be found. Width 0 stands for a refusal.
    for (Case c : {Case{"TITEL.PIX", 3}, Case{"titel.pix", 3}, Case{"Titel.Pix", 3},
                   Case{"sub\\TITEL.PIX", 3}, Case{"A.JPG.PIX", 8}, Case{"A.PIX.JPG", 8},
                   Case{"B.PIX.GIF", 0}}) {
        IDirectDrawSurface* made = nullptr;
        std::uint8_t status = LoadPicture(c.name, &made, nullptr);
        EXPECT_EQ(status, c.width ? PictureLoaded : PictureMissing) << c.name;
        // For the refused name this passes a null surface, which ReadSurface must report as width
        // 0.
        EXPECT_EQ(ReadSurface(made).width, c.width) << c.name;
        if (made) made->Release();
    }
}

TEST_F(PictureLoader, MissingFileLeavesThePointerAlone) {
    // An address that is no surface: drawing into it or releasing it would fail, so a missing file
    // has to be noticed before the pointer is used.
    IDirectDrawSurface* sentinel = reinterpret_cast<IDirectDrawSurface*>(0x1);
    IDirectDrawSurface* pointer = sentinel;
    EXPECT_EQ(LoadPicture("NOSUCH.PIX", &pointer, nullptr), PictureMissing);
    EXPECT_EQ(LoadPicture("NOSUCH.JPG", &pointer, nullptr), PictureMissing);
    EXPECT_EQ(pointer, sentinel);
    EXPECT_EQ(LoadPicture(nullptr, &surface, nullptr), PictureMissing);
    EXPECT_EQ(LoadPicture(std::string(3000, 'X').c_str(), &surface, nullptr), PictureMissing);
    EXPECT_EQ(surface, nullptr);
}

TEST_F(PictureLoader, LoadsIntoAnExistingSurfaceAsFarAsItReaches) {
    auto palette = TestPalette();
    std::vector<std::uint8_t> indices(5 * 4, 1);
    display.Workspace().WriteFile("P.PIX", PixFile(5, 4, indices, palette, false));
    // Palette entry 1 starts at byte 3. Its components have 6 bits, and red and blue lose the
    // lowest to fit 5-6-5, so 63 becomes 31.
    std::uint16_t one =
        std::uint16_t((palette[3] >> 1) << 11 | palette[4] << 5 | (palette[5] >> 1));

    surface = MakeSurface(8, 8);
    FillSurface(surface, 0x1234);
    IDirectDrawSurface* before = surface;
    EXPECT_EQ(LoadPicture("P.PIX", &surface, nullptr), PictureLoaded);
    EXPECT_EQ(surface, before);
    SurfaceImage image = ReadSurface(surface);
    // The 5 x 4 picture ends at (4, 3); the neighbours to the right and below must keep the fill
    // colour.
    EXPECT_EQ(image.At(4, 3), one);
    EXPECT_EQ(image.At(5, 3), 0x1234);
    EXPECT_EQ(image.At(4, 4), 0x1234);

    // A surface smaller than the picture receives only what fits.
    IDirectDrawSurface* small = MakeSurface(2, 2);
    EXPECT_EQ(LoadPicture("P.PIX", &small, nullptr), PictureLoaded);
    EXPECT_EQ(ReadSurface(small).At(1, 1), one);
    small->Release();
}

TEST_F(PictureLoader, PicturesLargerThanTheScreenGoToSystemMemory) {
    auto palette = TestPalette();
    struct Case {
        int width, height;
        bool system;
    };
    // Exceeding the screen's 640 x 480 in one direction is enough, and exactly that size does not
    // count as larger.
    for (Case c :
         {Case{700, 10, true}, Case{10, 481, true}, Case{640, 480, false}, Case{12, 12, false}}) {
        display.Workspace().WriteFile(
            "S.PIX", PixFile(c.width, c.height, std::vector<std::uint8_t>(c.width * c.height, 2),
                             palette, false));
        IDirectDrawSurface* made = nullptr;
        ASSERT_EQ(LoadPicture("S.PIX", &made, nullptr), PictureLoaded);
        DWORD caps = SurfaceCaps(made);
        EXPECT_TRUE(caps & DDSCAPS_OFFSCREENPLAIN);
        EXPECT_EQ((caps & DDSCAPS_SYSTEMMEMORY) != 0, c.system) << c.width << "x" << c.height;
        made->Release();
    }
}

TEST_F(PictureLoader, FailedSurfaceCreationIsStatus254) {
    display.Workspace().WriteFile("P.PIX", PixFile(2, 2, {1, 2, 3, 4}, TestPalette(), true));
    IDirectDraw* object = DirectDrawObject;
    // Without the DirectDraw object no surface can be made, though the file itself is good. The
    // global is put back straight after the call, before anything else can need it.
    DirectDrawObject = nullptr;
    std::uint8_t status = LoadPicture("P.PIX", &surface, nullptr);
    DirectDrawObject = object;
    EXPECT_EQ(status, PictureNoSurface);
    EXPECT_EQ(surface, nullptr);
}

TEST_F(PictureLoader, PaletteIsHandedBackWhenAskedFor) {
    auto palette = TestPalette();
    // A distinct last byte shows that the whole palette is copied, to its 768th byte.
    palette[767] = 42;
    display.Workspace().WriteFile("P.PIX", PixFile(2, 1, {1, 2}, palette, true));
    std::uint8_t out[768] = {};
    ASSERT_EQ(LoadPicture("P.PIX", &surface, out), PictureLoaded);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 768), palette);
}

TEST_F(PictureLoader, ArchiveMemberReadsLikeTheLooseFile) {
    auto palette = TestPalette();
    std::vector<std::uint8_t> indices(40 * 30);
    // Neighbouring pixels differ, so a read that starts at the wrong place in the archive shows up
    // as different pixels.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = std::uint8_t(i * 13);
    Bytes pix = PixFile(40, 30, indices, palette, false);
    // One row of 4 pixels: 0xC4 is a run of 4 and 0x05 its value.
    Bytes pcx = PcxFile(0, 0, 3, 0, 4, Bytes("\xC4\x05", 2), std::vector<std::uint8_t>(768, 100));
    // Both pictures have other data before and after them. A reader that looks for the palette at
    // the end of the archive instead of the member's end would pick up bytes of TAIL.
    OneInput members = {{"OTHER", std::vector<std::uint8_t>(999, 7)},
                        {"M.PIX", std::vector<std::uint8_t>(pix.begin(), pix.end())},
                        {"M.PCX", std::vector<std::uint8_t>(pcx.begin(), pcx.end())},
                        {"TAIL", std::vector<std::uint8_t>(2000, 12)}};
    auto archive = BuildOneArchive(members);
    display.Workspace().WriteFile("DATA.ONE", std::string(archive.begin(), archive.end()));
    for (const char* name : {"M.PIX", "M.PCX"}) {
        IDirectDrawSurface* archived = nullptr;
        // The archive has to be read first, while this test has not yet written a loose file of
        // that name.
        ASSERT_EQ(LoadPicture(name, &archived, nullptr), PictureLoaded);
        SurfaceImage fromArchive = ReadSurface(archived);
        archived->Release();
        display.Workspace().WriteFile(name, std::string(name) == "M.PIX" ? pix : pcx);
        IDirectDrawSurface* loose = nullptr;
        ASSERT_EQ(LoadPicture(name, &loose, nullptr), PictureLoaded);
        EXPECT_EQ(ReadSurface(loose).pixels, fromArchive.pixels) << name;
        loose->Release();
    }
}

}  // namespace
