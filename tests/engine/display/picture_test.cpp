// Pictures and the screen blits, with their clipping against the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "picture_files.h"
#include "support/display_fixture.h"

namespace {

// The result is forced odd, so no pattern pixel equals the 0 or 0x2222 that targets are filled
// with before a draw. The steps of 37 and 1009 make a picture shifted by one column or row show
// up.
std::uint16_t PatternPixel(int x, int y) { return std::uint16_t((x * 37 + y * 1009) % 65536 | 1); }

class Pictures : public ::testing::Test {
protected:
    Pictures() {
        std::vector<std::uint16_t> pixels(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = PatternPixel(x, y);
        display.Workspace().WriteFile("PATTERN.PIC", PicFile(pixels));
        target = MakeSurface(640, 480);
    }
    // A destructor's body runs before the members are destroyed, so the surface is released while
    // display still exists.
    ~Pictures() override { target->Release(); }

    static IDirectDrawSurface* MakeSurface(int width, int height) {
        return CreateOffscreenSurface(width, height, DDSCAPS_OFFSCREENPLAIN);
    }
    static void Fill(IDirectDrawSurface* surface, std::uint16_t colour,
                     const RECT* area = nullptr) {
        DDBLTFX fx{};
        fx.dwSize = sizeof fx;
        fx.dwFillColor = colour;
        // A failing ASSERT leaves only Fill; the calling test goes on.
        ASSERT_EQ(surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
                  DDResult::Ok);
    }
    static std::uint16_t At(IDirectDrawSurface* surface, int x, int y) {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof desc;
        surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
        std::uint16_t pixel;
        // lPitch counts bytes, so the offset is taken on a byte pointer, with two bytes for each
        // pixel of x.
        std::memcpy(&pixel, static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch + 2 * x,
                    2);
        surface->Unlock(desc.lpSurface);
        return pixel;
    }

    HeadlessDisplay display{6};
    IDirectDrawSurface* target = nullptr;
};

TEST_F(Pictures, FullScreenPictureIsReproducedExactly) {
    Picture picture("PATTERN.PIC", 0, 0, 640, 480);
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    Fill(target, 0);
    EXPECT_EQ(picture.Draw(target, 0, 0), DDResult::Ok);
    // Only a sample is compared, as At locks the surface for each pixel. Rows in steps of 7 end at
    // 476, so the last corner is checked separately.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 3)
            ASSERT_EQ(At(target, x, y), PatternPixel(x, y)) << x << "," << y;
    EXPECT_EQ(At(target, 639, 479), PatternPixel(639, 479));
}

TEST_F(Pictures, TransparentDrawLeavesOutBlack) {
    // A 4 x 1 picture: black, index 1, black, index 2.
    display.Workspace().WriteFile("DOTS.PIX", PixFile(4, 1, {0, 1, 0, 2}));
    Picture picture("DOTS.PIX", 0, 0, 4, 1);
    Fill(target, 0x1111);
    picture.DrawTransparent(target, 10, 10);
    EXPECT_EQ(At(target, 10, 10), 0x1111);
    EXPECT_EQ(At(target, 11, 10), PixelOfIndex(1));
    EXPECT_EQ(At(target, 12, 10), 0x1111);
    EXPECT_EQ(At(target, 13, 10), PixelOfIndex(2));
    // A plain draw ignores the colour key, so the black pixels now replace the background as well.
    picture.Draw(target, 10, 10);
    EXPECT_EQ(At(target, 10, 10), 0);
    EXPECT_EQ(At(target, 12, 10), 0);
}

TEST_F(Pictures, PictureFromASurfaceHoldsItsRectangle) {
    IDirectDrawSurface* source = MakeSurface(640, 480);
    Picture whole("PATTERN.PIC", 0, 0, 640, 480);
    whole.Draw(source, 0, 0);
    // Right and bottom are exclusive: rows 58 to 77 give a height of 20. The source is released
    // before the checks, so the band must hold its own copy of the pixels.
    Picture band(source, 0, 58, 640, 78);
    source->Release();
    EXPECT_EQ(band.width, 640);
    EXPECT_EQ(band.height, 20);
    EXPECT_EQ(At(band.surface, 0, 0), PatternPixel(0, 58));
    EXPECT_EQ(At(band.surface, 639, 19), PatternPixel(639, 77));
}

TEST_F(Pictures, DrawingIsClippedToTheScreen) {
    Picture picture("PATTERN.PIC", 0, 0, 640, 480);
    Fill(target, 0);
    picture.Draw(target, -10, -5);
    // Ten columns and five rows are cut off, so drawing starts with source pixel (10, 5), and the
    // picture's last pixel lands at (639 - 10, 479 - 5).
    EXPECT_EQ(At(target, 0, 0), PatternPixel(10, 5));
    EXPECT_EQ(At(target, 629, 474), PatternPixel(639, 479));
    EXPECT_EQ(At(target, 630, 475), 0);

    Fill(target, 0);
    picture.Draw(target, 600, 470);
    EXPECT_EQ(At(target, 600, 470), PatternPixel(0, 0));
    EXPECT_EQ(At(target, 639, 479), PatternPixel(39, 9));
    EXPECT_EQ(At(target, 599, 470), 0);

    struct Case {
        int x, y;
    };
    // Positions such as 640 and -640 only touch the screen's edge without overlapping it, and at
    // 2147483647 adding the width would overflow an int. Being off the screen counts as Ok, not as
    // a failure.
    for (Case c : {Case{640, 0}, Case{0, 480}, Case{5000, 5}, Case{-640, 0}, Case{0, -480},
                   Case{-2147483647, 0}, Case{2147483647, 2147483647}}) {
        Fill(target, 0x2222);
        EXPECT_EQ(picture.Draw(target, c.x, c.y), DDResult::Ok);
        EXPECT_EQ(At(target, 0, 0), 0x2222);
        EXPECT_EQ(At(target, 639, 479), 0x2222);
    }
}

TEST_F(Pictures, CopyRectMovesTheSourceWithTheClippedDestination) {
    IDirectDrawSurface* source = MakeSurface(640, 480);
    Picture("PATTERN.PIC", 0, 0, 640, 480).Draw(source, 0, 0);
    Fill(target, 0);
    // Cutting three columns off the destination moves the source's left edge from -3 to 0 as well,
    // which makes the rectangle valid and leaves columns 0 to 4.
    EXPECT_EQ(CopyRect(target, -3, 10, RECT{-3, 10, 5, 20}, source), DDResult::Ok);
    EXPECT_EQ(At(target, 0, 10), PatternPixel(0, 10));
    EXPECT_EQ(At(target, 4, 19), PatternPixel(4, 19));
    EXPECT_EQ(At(target, 5, 10), 0);
    EXPECT_EQ(At(target, 0, 20), 0);

    Fill(target, 0);
    // Only 10 x 5 of the 20 x 20 pixels fit, so the screen's last pixel shows source (9, 4).
    CopyRect(target, 630, 475, RECT{0, 0, 20, 20}, source);
    EXPECT_EQ(At(target, 639, 479), PatternPixel(9, 4));
    EXPECT_EQ(At(target, 629, 479), 0);
    // Entirely off the screen: nothing.
    Fill(target, 0);
    EXPECT_EQ(CopyRect(target, 641, 0, RECT{0, 0, 5, 5}, source), DDResult::Ok);
    // The right edge would be -6 + 5 = -1, left of the screen.
    EXPECT_EQ(CopyRect(target, -6, 0, RECT{0, 0, 5, 5}, source), DDResult::Ok);
    EXPECT_EQ(At(target, 0, 0), 0);

    CopyScreen(target, source);
    EXPECT_EQ(At(target, 639, 479), PatternPixel(639, 479));
    source->Release();
}

TEST_F(Pictures, CopyRectTransparentSkipsTheSourceKey) {
    IDirectDrawSurface* source = MakeSurface(8, 8);
    Fill(source, 0);
    RECT dot{2, 0, 3, 8};
    Fill(source, 0x4321, &dot);
    DDCOLORKEY key{0, 0};
    // CopyRectTransparent takes the key from the source surface, so a surface made by hand needs
    // one set before the copy.
    source->SetColorKey(DDCKEY_SRCBLT, &key);
    Fill(target, 0x1111);
    CopyRectTransparent(target, 100, 100, RECT{0, 0, 8, 8}, source);
    EXPECT_EQ(At(target, 100, 100), 0x1111);
    EXPECT_EQ(At(target, 102, 107), 0x4321);
    source->Release();
}

TEST_F(Pictures, MissingFileOrRectangleBeyondThePictureGivesBlack) {
    Fill(target, 0x3333);
    Picture missing("NOSUCH.PIX", 0, 0, 40, 30);
    ASSERT_NE(missing.surface, nullptr);
    EXPECT_EQ(missing.width, 40);
    // The target was 0x3333, so finding 0 tells a black picture that was drawn from a draw that
    // did nothing.
    missing.Draw(target, 0, 0);
    EXPECT_EQ(At(target, 0, 0), 0);
    EXPECT_EQ(At(target, 39, 29), 0);

    display.Workspace().WriteFile("SMALL.PIX", PixFile(2, 2, {1, 1, 1, 1}));
    // The rectangle exceeds the 2 x 2 file, and the whole picture turns black, even at (0, 0),
    // where the file holds index 1.
    Picture beyond("SMALL.PIX", 0, 0, 640, 480);
    EXPECT_EQ(At(beyond.surface, 0, 0), 0);
    EXPECT_EQ(At(beyond.surface, 639, 479), 0);

    // Left and right are both 5, so the rectangle has no width: no surface is made, and Draw
    // reports that instead of drawing.
    Picture empty("SMALL.PIX", 5, 5, 5, 9);
    EXPECT_EQ(empty.surface, nullptr);
    EXPECT_EQ(empty.Draw(target, 0, 0), DDResult::InvalidObject);
}

TEST_F(Pictures, LostSurfacesAreRestoredAndTheDrawRepeated) {
    Picture picture("PATTERN.PIC", 0, 0, 640, 480);
    LoseAllSurfaces();
    EXPECT_EQ(picture.Draw(target, 0, 0), DDResult::Ok);
    // The surfaces are lost anew before each call, because the draw above has already restored
    // them.
    LoseAllSurfaces();
    EXPECT_EQ(CopyRect(target, 0, 0, RECT{0, 0, 10, 10}, picture.surface), DDResult::Ok);
    LoseAllSurfaces();
    EXPECT_EQ(CopyScreen(target, picture.surface),
              DDResult::SurfaceLost);  // restores the source only
}

}  // namespace
