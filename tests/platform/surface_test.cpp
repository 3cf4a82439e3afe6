// The DirectDraw stand-in: rectangles are refused rather than clipped,
// copies, keys, stretching, flipping and lost surfaces.
#include <gtest/gtest.h>

#include "platform/ddraw.h"
#include "platform/headless/headless.h"

namespace {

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
        EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DDResult::Ok);
        made.push_back(s);
        return s;
    }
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
    for (int round = 0; round < 3; ++round) {
        IDirectDrawSurface* used = Make(320, 200);
        Fill(used, RECT{0, 0, 320, 200}, 0xF81F);
        made.pop_back();
        used->Release();
        IDirectDrawSurface* fresh = Make(320, 200);
        for (int i = 0; i < 320 * 200; ++i) ASSERT_EQ(fresh->Pixels()[i], 0) << i;
    }
    DDSURFACEDESC desc = {};
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 33;
    desc.dwHeight = 5;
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
    const RECT refused[] = {{-1, 0, 4, 4}, {0, -1, 4, 4}, {12, 0, 17, 4}, {0, 4, 4, 9},
                            {4, 4, 4, 6}, {5, 5, 3, 6}};
    for (const RECT& r : refused) {
        EXPECT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
                  DDResult::InvalidRect);
    }
    IDirectDrawSurface* small = Make(4, 4);
    EXPECT_EQ(s->BltFast(13, 0, small, nullptr, DDBLTFAST_WAIT), DDResult::InvalidRect);
    EXPECT_EQ(s->BltFast(static_cast<DWORD>(-1), 0, small, nullptr, DDBLTFAST_WAIT),
              DDResult::InvalidRect);
    RECT outsideSource = {2, 2, 6, 4};
    EXPECT_EQ(s->BltFast(0, 0, small, &outsideSource, DDBLTFAST_WAIT), DDResult::InvalidRect);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(s, x, y), 0x1234) << x << "," << y;
}

TEST_F(SurfaceTest, KeyedCopySkipsKeyPixelsAndPlainCopyDoesNot) {
    IDirectDrawSurface* source = Make(2, 1);
    Fill(source, {0, 0, 1, 1}, 0);
    Fill(source, {1, 0, 2, 1}, 0x00FF);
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
    const std::uint16_t expected[4][6] = {
        {1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}, {3, 3, 3, 4, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(At(target, x, y), expected[y][x]) << x << "," << y;
}

TEST_F(SurfaceTest, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
    IDirectDrawSurface* s = Make(4, 1);
    for (int x = 0; x < 4; ++x) Fill(s, {x, 0, x + 1, 1}, static_cast<std::uint16_t>(x + 1));
    RECT from = {0, 0, 3, 1};
    ASSERT_EQ(s->BltFast(1, 0, s, &from, DDBLTFAST_WAIT), DDResult::Ok);
    EXPECT_EQ(At(s, 1, 0), 1);
    EXPECT_EQ(At(s, 2, 0), 2);
    EXPECT_EQ(At(s, 3, 0), 3);
}

TEST_F(SurfaceTest, FlipExchangesTheTwoBuffers) {
    DDSURFACEDESC desc = {};
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface* front = nullptr;
    ASSERT_EQ(dd->CreateSurface(&desc, &front, nullptr), DDResult::Ok);
    IDirectDrawSurface* back = nullptr;
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DDResult::Ok);
    Fill(front, {0, 0, 640, 480}, 0x1111);
    Fill(back, {0, 0, 640, 480}, 0x2222);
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
    EXPECT_EQ(s->BltFast(0, 0, other, nullptr, DDBLTFAST_WAIT), DDResult::SurfaceLost);
    other->Restore();
    EXPECT_EQ(s->BltFast(0, 0, other, nullptr, DDBLTFAST_WAIT), DDResult::Ok);
}

TEST_F(SurfaceTest, LockGivesPixelsAndPitchAndFormatFollowsTheDisplay) {
    IDirectDrawSurface* s = Make(3, 2);
    DDSURFACEDESC desc = {};
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDResult::Ok);
    auto* row1 = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.lpSurface) +
                                                  desc.lPitch);
    row1[2] = 0xABCD;
    s->Unlock(desc.lpSurface);
    EXPECT_EQ(At(s, 2, 1), 0xABCD);
    EXPECT_EQ(desc.dwWidth, 3u);
    EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, 0x07E0u);
}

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
