/*
 * Checks the state a level starts from: the two playfield surfaces, the picture hidden under them,
 * the count of claimed pixels and the list of changed rectangles. The surface tests construct a
 * GameWorld first, because that leaves a level set up whose globals they then read directly. Pixel
 * values double as marks for wall, free ground, snake, monster and line, so the picture tests
 * watch that no picture value passes for a mark.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/level_setup.h"
#include "game/playfield.h"
#include "support/game_world.h"
#include "support/pix_fixture.h"

// The free area spans columns 2-636 and rows 2-476, which is 635 * 475 = 301625 pixels. That
// leaves 5575 wall pixels, yet ClaimedPixels starts at 4464, so the start value can't be had by
// counting walls.
TEST(Playfield, FrameGeometryAndStartCount) {
    for (int greenBits : {5, 6}) {
        GameWorld world(greenBits);
        for (IDirectDrawSurface* surface : {LivePlayfield, BackupPlayfield}) {
            EXPECT_EQ(ReadPixel(surface, 1, 1), MarkWall);
            EXPECT_EQ(ReadPixel(surface, 637, 477), MarkWall);
            EXPECT_EQ(ReadPixel(surface, 639, 479), MarkWall);
            EXPECT_EQ(ReadPixel(surface, 2, 2), MarkFree);
            EXPECT_EQ(ReadPixel(surface, 636, 476), MarkFree);
        }
        EXPECT_EQ(CountLive(0, 0, 640, 480, MarkFree), 635 * 475);
        EXPECT_EQ(ClaimedPixels, 4464);
        EXPECT_EQ(LevelPictureSurface, nullptr);
        ASSERT_NE(HiddenPicture, nullptr);
    }
}

// The playfields are made without clearing their memory first: every pixel
// of them is written, also where an earlier level's memory comes back.
TEST(Playfield, ANewLevelWritesEveryPlayfieldPixel) {
    GameWorld world;
    for (int level = 0; level < 3; ++level) {
        // 0x1234 is neither wall nor free: if the new level got this memory back and skipped a
        // live pixel, the two counts below would no longer add up to 640 * 480.
        Paint(0, 0, 640, 480, 0x1234);
        ReleaseLevel();
        SetUpLevel();
        EXPECT_EQ(CountLive(0, 0, 640, 480, MarkFree), 635 * 475);
        EXPECT_EQ(CountLive(0, 0, 640, 480, MarkWall), 640 * 480 - 635 * 475);
        for (int x = 0; x < 640; x += 7)
            for (int y = 0; y < 480; y += 3)
                ASSERT_EQ(ReadPixel(BackupPlayfield, x, y), ReadPixel(LivePlayfield, x, y));
    }
}

TEST(Playfield, ReadingOutsideTheSurfaceMeetsAWall) {
    GameWorld world;
    EXPECT_EQ(ReadPixel(LivePlayfield, -1, 5), MarkWall);
    EXPECT_EQ(ReadPixel(LivePlayfield, 640, 5), MarkWall);
    EXPECT_EQ(ReadPixel(LivePlayfield, 5, 480), MarkWall);
}

TEST(Playfield, LevelPicturesAndMonsterParameters) {
    const struct {
        int level;
        const char* name;
    } names[] = {{0, "FELD1.JPG"}, {4, "FELD5.JPG"}, {5, "FELD1.JPG"}, {13, "FELD4.JPG"}};
    // The names repeat every five levels: index 13 gives 13 % 5 = 3, hence FELD4.
    for (const auto& c : names) {
        char name[32];
        LevelPictureName(c.level, name, sizeof(name));
        EXPECT_STREQ(name, c.name) << c.level;
    }
    // After 1-3 come runs of six, each starting one higher than the run before: indexes 3-8 give
    // 1-6, 9-14 give 2-7, and 15 starts at 3.
    const int expected[] = {1, 2, 3, 1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 7, 3, 4};
    for (int level = 0; level < 17; ++level)
        EXPECT_EQ(MonsterParameter(level), expected[level]) << "level index " << level;
}

TEST(Playfield, HiddenPictureNeverHoldsAMark) {
    // The first five inputs are the marks. Each moves down by one except 0, which must go up,
    // since 0 - 1 wraps to 0xFFFF, itself a mark.
    const struct {
        std::uint16_t in, out;
    } table[] = {{0x0000, 0x0001}, {0x001F, 0x001E}, {0x03E0, 0x03DF}, {0x7F00, 0x7EFF},
                 {0xFFFF, 0xFFFE}, {0x0001, 0x0001}, {0x1234, 0x1234}, {0xFFFE, 0xFFFE}};
    for (const auto& c : table) EXPECT_EQ(RemapPictureValue(c.in), c.out) << c.in;
}

// An 800 x 600 picture whose pixel (x, y) holds a value made from x and y,
// with the five marks planted where the resampling reads them.
TEST(Playfield, ResamplingTakesEveryFifthOfFourPixelsAndRemaps) {
    GameWorld world;
    IDirectDrawSurface* picture = CreatePlainSurface(800, 600);
    DDSURFACEDESC desc{};
    ASSERT_TRUE(LockSurface(picture, &desc, true));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            PixelRow(desc, y)[x] = static_cast<std::uint16_t>(x * 64 + y % 64 + 2);
    const std::uint16_t marks[] = {MarkFree, MarkWall, MarkSnake, MarkMonster, MarkTrail};
    for (int i = 0; i < 5; ++i) PixelRow(desc, 5)[5 * i] = marks[i];  // read by (4i, 4)
    picture->Unlock(desc.lpSurface);
    ASSERT_TRUE(ResampleLevelPicture(picture));
    const std::uint16_t remapped[] = {0x0001, 0x001E, 0x03DF, 0x7EFF, 0xFFFE};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(HiddenPicture[4 * 640 + 4 * i], remapped[i]);
    const int probes[][2] = {{1, 1}, {3, 7}, {639, 479}, {100, 333}};
    for (const auto& p : probes) {
        // The division truncates, so outputs 0-4 read sources 0, 1, 2, 3 and 5, and source 4 is
        // skipped. Output 639 reads 798, which keeps the last read inside the 800 columns.
        const int sx = p[0] * 5 / 4, sy = p[1] * 5 / 4;
        EXPECT_EQ(HiddenPicture[p[1] * 640 + p[0]],
                  static_cast<std::uint16_t>(sx * 64 + sy % 64 + 2));
    }
    picture->Release();
}

TEST(Playfield, AMissingLevelPictureGivesAVisiblePattern) {
    GameWorld world;
    for (int i = 0; i < 640 * 480; ++i) ASSERT_NE(HiddenPicture[i], 0) << i;
    IDirectDrawSurface* picture = LoadLevelPictureFile("NOWHERE.JPG");
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(ReadPixel(picture, 799, 599), 0);
    picture->Release();
}

// A picture smaller than 800 x 600 lands in the top-left corner of a black
// 800 x 600 surface; nothing outside it is read.
TEST(Playfield, ASmallPictureIsReadOnlyWithinItsSize) {
    for (int greenBits : {5, 6}) {
        GameWorld world(greenBits);
        // Every pixel has index 1, and only index 1 gets a colour, so a non-zero pixel on the
        // surface must come from the file.
        world.Workspace().WriteFile(
            "SMALL.PIX",
            MakePix(
                30, 20, [](int, int) { return 1; }, [](int i) { return i == 1 ? 0x3F0000u : 0u; }));
        IDirectDrawSurface* picture = LoadLevelPictureFile("SMALL.PIX");
        ASSERT_NE(picture, nullptr);
        DDSURFACEDESC desc{};
        ASSERT_EQ(picture->GetSurfaceDesc(&desc), DDResult::Ok);
        EXPECT_EQ(desc.dwWidth, 800u);
        EXPECT_EQ(desc.dwHeight, 600u);
        EXPECT_NE(ReadPixel(picture, 0, 0), 0);
        EXPECT_EQ(ReadPixel(picture, 29, 19), ReadPixel(picture, 0, 0));
        EXPECT_EQ(ReadPixel(picture, 30, 0), 0);
        EXPECT_EQ(ReadPixel(picture, 0, 20), 0);
        EXPECT_EQ(ReadPixel(picture, 799, 599), 0);
        picture->Release();
    }
}

TEST(Playfield, ReleaseLevelLeavesNothingAndMayRunTwice) {
    GameWorld world;
    // A level set up by GameWorld has no picture surface yet; without this load the release of
    // LevelPictureSurface would go untested.
    LoadLevelPicture();
    EXPECT_NE(LevelPictureSurface, nullptr);
    ReleaseLevel();
    EXPECT_EQ(LivePlayfield, nullptr);
    EXPECT_EQ(BackupPlayfield, nullptr);
    EXPECT_EQ(LevelPictureSurface, nullptr);
    EXPECT_EQ(HiddenPicture, nullptr);
    ReleaseLevel();
}

TEST(DirtyList, TheTwoHundredFiftyFirstRectangleIsDropped) {
    GameWorld world;
    ClearBackBuffer(0);
    FillBox(PrimarySurface, 0, 0, 640, 480, 0);
    DirtyList list;
    for (int i = 0; i < 251; ++i) list.Push(RECT{i, 0, i + 1, 1});
    EXPECT_EQ(list.count, 250);
    // The back buffer turns white only after the pushes, so Flush must copy what is there when it
    // runs. Column 250 stays black because its rectangle was never stored.
    FillBox(BackBuffer, 0, 0, 640, 1, 0xFFFF);
    list.Flush();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(headless::VisiblePixel(249, 0), 0xFFFF);
    EXPECT_EQ(headless::VisiblePixel(250, 0), 0);
}

TEST(Playfield, RefreshRectCopiesThePlayfieldAndRecordsIt) {
    GameWorld world;
    ClearBackBuffer(0x1234);
    DirtyRects->Clear();
    // The last two arguments are edges, not sizes: columns 0-4 are copied and column 5 keeps its
    // old value. The copy is clipped to the surface, but the recorded rectangle keeps its left
    // edge of -3.
    RefreshRect(-3, 0, 5, 5);
    EXPECT_EQ(Back(0, 0), MarkWall);
    EXPECT_EQ(Back(4, 4), MarkFree);
    EXPECT_EQ(Back(5, 4), 0x1234);
    ASSERT_EQ(DirtyRects->count, 1);
    EXPECT_EQ(DirtyRects->rects[0].left, -3);
}
