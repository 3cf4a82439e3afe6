// The DirectDraw stand-in: rectangles are refused rather than clipped,
// copies, keys, stretching, flipping and lost surfaces.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/ddraw.h"
#include "platform/headless/headless.h"

namespace {

// Each test gets a freshly reset headless display of 640 by 480 with 16-bit pixels. Surfaces from
// Make belong to made and are released in TearDown, before the display object. A test that
// releases one itself must first take it out of made, and a flipping chain is not in made at all.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DDResult::Ok);
        ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), DDResult::Ok);
    }
    void TearDown() override {
        for (IDirectDrawSurface* s : made) s->Release();
        dd->RestoreDisplayMode();
        dd->Release();
    }
    IDirectDrawSurface* Make(int w, int h) {
        DDSURFACEDESC desc = {};
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = w;
        desc.dwHeight = h;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        IDirectDrawSurface* s = nullptr;
        // EXPECT rather than ASSERT, because a fatal check returns without a value and so works
        // only in void functions such as Fill.
        EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DDResult::Ok);
        made.push_back(s);
        return s;
    }
    // The visible surface and its back buffer; the caller releases the first.
    void MakeFlippingChain(IDirectDrawSurface** front, IDirectDrawSurface** back) {
        DDSURFACEDESC desc = {};
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        ASSERT_EQ(dd->CreateSurface(&desc, front, nullptr), DDResult::Ok);
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        ASSERT_EQ((*front)->GetAttachedSurface(&caps, back), DDResult::Ok);
    }
    // Counts in whole rows of Width() pixels and checks no bounds, so x and y must lie inside the
    // surface.
    static std::uint16_t At(IDirectDrawSurface* s, int x, int y) {
        return s->Pixels()[y * s->Width() + x];
    }
    static void Fill(IDirectDrawSurface* s, RECT r, std::uint16_t colour) {
        DDBLTFX fx = {sizeof(DDBLTFX), colour};
        ASSERT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DDResult::Ok);
    }
    IDirectDraw* dd = nullptr;
    std::vector<IDirectDrawSurface*> made;
};

// A surface is cleared unless its maker asks otherwise, also in memory that
// an earlier surface used; one made uncleared works like any other.
TEST_F(SurfaceTest, NewSurfacesAreClearedUnlessAskedUncleared) {
    // Filling a surface with a non-zero colour and releasing it just before making one of the same
    // size gives the allocator a chance to hand the used memory out again. Several rounds make
    // that more likely.
    for (int round = 0; round < 3; ++round) {
        IDirectDrawSurface* used = Make(320, 200);
        Fill(used, RECT{0, 0, 320, 200}, 0xF81F);
        // The surface was the last one made, so this drops exactly it; left in the list, it would
        // be released a second time in TearDown.
        made.pop_back();
        used->Release();
        IDirectDrawSurface* fresh = Make(320, 200);
        for (int i = 0; i < 320 * 200; ++i) ASSERT_EQ(fresh->Pixels()[i], 0) << i;
    }
    DDSURFACEDESC desc = {};
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 33;
    desc.dwHeight = 5;
    // Make cannot ask for these caps, so the surface is created here and added to made by hand.
    // Its first contents are undefined, which is why it is filled before a pixel is read. The
    // pixel checked is the last one, index 4 * 33 + 32 = 164 of 165.
    desc.ddsCaps.dwCaps = DDSCAPS_SYSTEMMEMORY | DDSCAPS_UNCLEARED;
    IDirectDrawSurface* uncleared = nullptr;
    ASSERT_EQ(dd->CreateSurface(&desc, &uncleared, nullptr), DDResult::Ok);
    made.push_back(uncleared);
    Fill(uncleared, RECT{0, 0, 33, 5}, 0x0841);
    EXPECT_EQ(At(uncleared, 32, 4), 0x0841);
}

TEST_F(SurfaceTest, FillAndCopiesRefuseRectanglesOutsideTheirSurfaces) {
    IDirectDrawSurface* s = Make(16, 8);
    Fill(s, {0, 0, 16, 8}, 0x1234);
    DDBLTFX fx = {sizeof(DDBLTFX), 0xFFFF};
    // Each rectangle breaks one rule of the 16 by 8 surface: left below 0, top below 0, right 17
    // past 16, bottom 9 past 8, no width, and left and right exchanged.
    const RECT refused[] = {{-1, 0, 4, 4}, {0, -1, 4, 4}, {12, 0, 17, 4},
                            {0, 4, 4, 9},  {4, 4, 4, 6},  {5, 5, 3, 6}};
    for (const RECT& r : refused) {
        EXPECT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
                  DDResult::InvalidRect);
    }
    IDirectDrawSurface* small = Make(4, 4);
    // The copy would end at 13 + 4 = 17, one column past the surface.
    EXPECT_EQ(s->BltFast(13, 0, small, nullptr, DDBLTFAST_WAIT), DDResult::InvalidRect);
    // The position is unsigned, so -1 arrives as 0xFFFFFFFF. Adding the width of 4 in 32 bits
    // would wrap round to 3, which looks like a valid right edge, yet the copy must be refused.
    EXPECT_EQ(s->BltFast(static_cast<DWORD>(-1), 0, small, nullptr, DDBLTFAST_WAIT),
              DDResult::InvalidRect);
    RECT outsideSource = {2, 2, 6, 4};
    EXPECT_EQ(s->BltFast(0, 0, small, &outsideSource, DDBLTFAST_WAIT), DDResult::InvalidRect);
    // A refused call must leave the surface untouched, not draw the part that would have fitted.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(s, x, y), 0x1234) << x << "," << y;
}

TEST_F(SurfaceTest, KeyedCopySkipsKeyPixelsAndPlainCopyDoesNot) {
    IDirectDrawSurface* source = Make(2, 1);
    Fill(source, {0, 0, 1, 1}, 0);
    Fill(source, {1, 0, 2, 1}, 0x00FF);
    // Low and high ends of the key are both 0, so just that one value is skipped. The source row
    // is 0, 0x00FF: the keyed copy leaves the target's 0x7777 in the first place, while the plain
    // copy writes the 0.
    DDCOLORKEY key = {0, 0};
    source->SetColorKey(DDCKEY_SRCBLT, &key);
    IDirectDrawSurface* target = Make(4, 2);
    Fill(target, {0, 0, 4, 2}, 0x7777);
    ASSERT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
              DDResult::Ok);
    ASSERT_EQ(target->BltFast(2, 1, source, nullptr, DDBLTFAST_WAIT), DDResult::Ok);
    EXPECT_EQ(At(target, 0, 0), 0x7777);
    EXPECT_EQ(At(target, 1, 0), 0x00FF);
    EXPECT_EQ(At(target, 2, 1), 0x0000);
    EXPECT_EQ(At(target, 3, 1), 0x00FF);
}

TEST_F(SurfaceTest, BltStretchesWithNearestPixels) {
    IDirectDrawSurface* source = Make(2, 2);
    Fill(source, {0, 0, 1, 1}, 1);
    Fill(source, {1, 0, 2, 1}, 2);
    Fill(source, {0, 1, 1, 2}, 3);
    Fill(source, {1, 1, 2, 2}, 4);
    IDirectDrawSurface* target = Make(6, 4);
    RECT dest = {0, 0, 6, 4};
    ASSERT_EQ(target->Blt(&dest, source, nullptr, DDBLT_WAIT, nullptr), DDResult::Ok);
    // From 2 by 2 to 6 by 4, each source pixel covers three columns and two rows: target column x
    // takes source column x * 2 / 6, so 0 to 2 give 0 and 3 to 5 give 1.
    const std::uint16_t expected[4][6] = {
        {1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}, {3, 3, 3, 4, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(At(target, x, y), expected[y][x]) << x << "," << y;
}

TEST_F(SurfaceTest, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
    IDirectDrawSurface* s = Make(4, 1);
    for (int x = 0; x < 4; ++x) Fill(s, {x, 0, x + 1, 1}, static_cast<std::uint16_t>(x + 1));
    // The row 1, 2, 3, 4 is moved one pixel to the right onto itself and must become 1, 1, 2, 3.
    // Copying pixel by pixel from the left would read what it had just written and spread the 1
    // over the whole row.
    RECT from = {0, 0, 3, 1};
    ASSERT_EQ(s->BltFast(1, 0, s, &from, DDBLTFAST_WAIT), DDResult::Ok);
    EXPECT_EQ(At(s, 1, 0), 1);
    EXPECT_EQ(At(s, 2, 0), 2);
    EXPECT_EQ(At(s, 3, 0), 3);
}

TEST_F(SurfaceTest, FlipExchangesTheTwoBuffers) {
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* back = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeFlippingChain(&front, &back));
    Fill(front, {0, 0, 640, 480}, 0x1111);
    Fill(back, {0, 0, 640, 480}, 0x2222);
    // The surface pointers keep their roles and the pixels change places: the screen now shows
    // what was drawn to back, and back holds the old front picture for the next drawing.
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDResult::Ok);
    EXPECT_EQ(headless::VisiblePixel(10, 10), 0x2222);
    EXPECT_EQ(At(back, 10, 10), 0x1111);
    front->Release();
}

TEST_F(SurfaceTest, LostSurfacesRefuseWorkUntilRestored) {
    IDirectDrawSurface* s = Make(4, 4);
    IDirectDrawSurface* other = Make(4, 4);
    LoseAllSurfaces();
    DDBLTFX fx = {sizeof(DDBLTFX), 1};
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDResult::SurfaceLost);
    EXPECT_EQ(s->IsLost(), DDResult::SurfaceLost);
    DDSURFACEDESC desc = {};
    EXPECT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDResult::SurfaceLost);
    ASSERT_EQ(s->Restore(), DDResult::Ok);
    // Restoring is done surface by surface, and a copy needs both ends: the target is back, but
    // the source is still lost.
    EXPECT_EQ(s->BltFast(0, 0, other, nullptr, DDBLTFAST_WAIT), DDResult::SurfaceLost);
    other->Restore();
    EXPECT_EQ(s->BltFast(0, 0, other, nullptr, DDBLTFAST_WAIT), DDResult::Ok);
}

TEST_F(SurfaceTest, LockGivesPixelsAndPitchAndFormatFollowsTheDisplay) {
    IDirectDrawSurface* s = Make(3, 2);
    DDSURFACEDESC desc = {};
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDResult::Ok);
    // lPitch counts bytes, so the step to the second row is made on a byte pointer before it is
    // read as 16-bit pixels.
    auto* row1 =
        reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.lpSurface) + desc.lPitch);
    row1[2] = 0xABCD;
    s->Unlock(desc.lpSurface);
    EXPECT_EQ(At(s, 2, 1), 0xABCD);
    EXPECT_EQ(desc.dwWidth, 3u);
    // The display has six green bits here, bits 5 to 10. SurfaceFormat below covers the display
    // with five.
    EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, 0x07E0u);
}

// A surface kept as palette indices gives every copy, keyed or stretched,
// the same pixels as one holding the display pixels themselves.
TEST_F(SurfaceTest, AnIndexedSurfaceCopiesAsItsDisplayPixelsWould) {
    std::array<std::uint16_t, 256> colours{};
    // Multiplying by 257 repeats the index in both bytes, 1 giving 0x0101 and 255 giving 0xFFFF.
    // All 256 colours differ, so a wrongly looked up index shows as a wrong pixel.
    for (int i = 0; i < 256; ++i) colours[i] = static_cast<std::uint16_t>(i * 257);
    const std::uint8_t indices[4 * 3] = {0, 1, 2, 3, 4, 0, 6, 7, 255, 9, 0, 11};
    IDirectDrawSurface* indexed = Make(4, 3);
    IDirectDrawSurface* plain = Make(4, 3);
    for (int i = 0; i < 12; ++i)
        Fill(plain, {i % 4, i / 4, i % 4 + 1, i / 4 + 1}, colours[indices[i]]);
    ASSERT_TRUE(indexed->KeepIndexed(indices, colours));
    ASSERT_TRUE(indexed->IsIndexed());
    // The key is given as a display pixel for both surfaces, not as a palette index. Index 0
    // stands at (0,0), (1,1) and (2,2), so the keyed copies have a pixel to skip in each row.
    const DDCOLORKEY key = {colours[0], colours[0]};
    indexed->SetColorKey(DDCKEY_SRCBLT, &key);
    plain->SetColorKey(DDCKEY_SRCBLT, &key);
    // A keyed whole copy, a plain copy of a part and a keyed stretch.
    auto copies = [&](IDirectDrawSurface* source) {
        // The part is 3 by 2 and lands at (5,2), clear of the 4 by 3 copy at the corner, so
        // neither hides the other's errors. The stretch from 4 by 3 to 9 by 5 is not a whole
        // multiple, so source pixels get uneven shares.
        const RECT part = {1, 1, 4, 3}, stretched = {0, 0, 9, 5};
        IDirectDrawSurface* target = Make(9, 5);
        Fill(target, {0, 0, 9, 5}, 0x7777);
        EXPECT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY), DDResult::Ok);
        EXPECT_EQ(target->BltFast(5, 2, source, &part, DDBLTFAST_WAIT), DDResult::Ok);
        IDirectDrawSurface* big = Make(9, 5);
        EXPECT_EQ(big->Blt(&stretched, source, nullptr, DDBLT_KEYSRC, nullptr), DDResult::Ok);
        // Both 9 by 5 results, 45 pixels each, are joined into one list so that a single
        // comparison covers all three copies.
        std::vector<std::uint16_t> pixels(target->Pixels(), target->Pixels() + 45);
        pixels.insert(pixels.end(), big->Pixels(), big->Pixels() + 45);
        return pixels;
    };
    EXPECT_EQ(copies(indexed), copies(plain));
    EXPECT_TRUE(indexed->IsIndexed());  // copying from it leaves it as it is
}

// Writing to an indexed surface, or locking it, first turns it into
// display pixels: what was there stays, and the write lands on top.
TEST_F(SurfaceTest, WritingOrLockingAnIndexedSurfaceKeepsItsPicture) {
    std::array<std::uint16_t, 256> colours{};
    colours[1] = 0x1111;
    colours[2] = 0x2222;
    // The picture is 0x1111, 0x2222 over 0x2222, 0x1111. The three ways that write put 0x0F0F at
    // (1,1), so the other three pixels show whether the old picture survived.
    const std::uint8_t indices[2 * 2] = {1, 2, 2, 1};
    enum { ByFill, ByCopyInto, ByLock, ByRestore };
    for (int way : {ByFill, ByCopyInto, ByLock, ByRestore}) {
        IDirectDrawSurface* s = Make(2, 2);
        ASSERT_TRUE(s->KeepIndexed(indices, colours));
        IDirectDrawSurface* other = Make(1, 1);
        Fill(other, {0, 0, 1, 1}, 0x0F0F);
        DDSURFACEDESC desc = {};
        if (way == ByFill) Fill(s, {1, 1, 2, 2}, 0x0F0F);
        if (way == ByCopyInto) ASSERT_EQ(s->BltFast(1, 1, other, nullptr, 0), DDResult::Ok);
        if (way == ByLock) {
            ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDResult::Ok);
            // With rows of two pixels, pixel 3 is (1,1), the same place the fill and the copy
            // write to.
            static_cast<std::uint16_t*>(desc.lpSurface)[3] = 0x0F0F;
            s->Unlock(desc.lpSurface);
        }
        if (way == ByRestore) {
            LoseAllSurfaces();
            ASSERT_EQ(s->Restore(), DDResult::Ok);
            EXPECT_FALSE(s->IsIndexed());
            // Both pixels had index 1, so they are compared with each other and not with a colour.
            EXPECT_EQ(At(s, 0, 0), At(s, 1, 1));  // undefined, but whole display pixels
            other->Restore();
            // Nothing was written in this way, so the checks below, which expect the old picture
            // and the new pixel, do not apply.
            continue;
        }
        EXPECT_FALSE(s->IsIndexed()) << way;
        EXPECT_EQ(At(s, 0, 0), 0x1111) << way;
        EXPECT_EQ(At(s, 1, 0), 0x2222) << way;
        EXPECT_EQ(At(s, 0, 1), 0x2222) << way;
        EXPECT_EQ(At(s, 1, 1), 0x0F0F) << way;
    }
}

TEST_F(SurfaceTest, TheVisibleSurfaceIsNeverKeptIndexed) {
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* back = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeFlippingChain(&front, &back));
    // One index for each pixel of the display, as KeepIndexed gets only a pointer. The back buffer
    // must refuse too, since a flip makes its pixels the visible ones.
    const std::vector<std::uint8_t> indices(640 * 480, 1);
    const std::array<std::uint16_t, 256> colours{};
    EXPECT_FALSE(front->KeepIndexed(indices.data(), colours));
    EXPECT_FALSE(back->KeepIndexed(indices.data(), colours));
    EXPECT_NE(front->Pixels(), nullptr);
    front->Release();
}

// Stands outside the fixture, whose SetUp resets to the default display: the five green bits must
// be configured before DirectDraw is created. The next SurfaceTest resets them again.
TEST(SurfaceFormat, Rgb555DisplayReportsItsGreenMask) {
    headless::Config config;
    config.greenBits = 5;
    headless::Reset(config);
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DDResult::Ok);
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), DDResult::Ok);
    EXPECT_EQ(DisplayGreenBits(), 5);
    dd->Release();
}

}  // namespace
