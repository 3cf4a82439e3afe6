/*
 * Checks how sprites are added onto the back buffer, from the sum of two pixels up to whole
 * monsters drawn and wiped again. The pixel and row tests work on plain arrays, and the drawing
 * tests set up a GameWorld, draw, and then read the back buffer through the helpers below.
 * Expected pictures are worked out one pixel at a time with AddPixels, whose own results are
 * pinned by a table first. Sprite images, monster records, the frame counter and the slow graphics
 * setting are globals, so the tests that load sprites also discard them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/monsters.h"
#include "game/playfield.h"
#include "game/sprites.h"
#include "shared/options_state.h"
#include "support/game_world.h"
#include "support/pix_fixture.h"

namespace {

// A square image in one colour, stored row by row; the value 0 gives a fully transparent one.
std::vector<std::uint16_t> Image(std::uint16_t value) {
    return std::vector<std::uint16_t>(SpriteSize * SpriteSize, value);
}

// Counts over the whole screen, so a pixel drawn outside the expected area changes the result as
// well.
int CountBack(std::uint16_t value) {
    int count = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) count += Back(x, y) == value;
    return count;
}

// Copies the visible 640 pixels of each row through PixelRow, because rows of a locked surface may
// lie further apart than their width. The result is packed, with pixel x, y at y * 640 + x, and is
// empty if the lock fails.
std::vector<std::uint16_t> BackPixels() {
    std::vector<std::uint16_t> pixels;
    DDSURFACEDESC desc{};
    if (!LockSurface(BackBuffer, &desc, false)) return pixels;
    for (int y = 0; y < 480; ++y)
        pixels.insert(pixels.end(), PixelRow(desc, y), PixelRow(desc, y) + 640);
    BackBuffer->Unlock(desc.lpSurface);
    return pixels;
}

}  // namespace

// Each channel stops at its own maximum and never carries into its neighbour. With 6 green bits,
// 0x8000 + 0x8000 is red 16 + 16 = 32, held at 31, which gives 0xF800; 0x07C0 + 0x0040 is green 62
// + 2 = 64, held at 63, which gives 0x07E0.
TEST(Sprites, AdditionClipsEachChannel) {
    const struct {
        int greenBits;
        std::uint16_t target, sprite, sum;
    } table[] = {
        {6, 0x0000, 0x1234, 0x1234}, {6, 0xF800, 0xF800, 0xF800}, {6, 0x8000, 0x8000, 0xF800},
        {6, 0x07C0, 0x0040, 0x07E0}, {6, 0x001F, 0x0001, 0x001F}, {6, 0x1234, 0xFFFF, 0xFFFF},
        {6, 0x0841, 0x0841, 0x1082}, {5, 0x4000, 0x4000, 0x7C00}, {5, 0x03E0, 0x0020, 0x03E0},
        {5, 0x0010, 0x0010, 0x001F}, {5, 0x1234, 0x7FFF, 0x7FFF}, {5, 0x0421, 0x0421, 0x0842}};
    for (const auto& c : table)
        EXPECT_EQ(AddPixels(c.target, c.sprite, c.greenBits), c.sum)
            << c.greenBits << " " << c.target << "+" << c.sprite;
}

// Random rows of every short length, alignment and scale, with transparent
// pixels, saturated channels and the unused top bit of RGB555 among them.
TEST(Sprites, RowAdditionMatchesPixelByPixel) {
    // The fixed seed makes a failing combination come back on the next run.
    std::mt19937 random(14);
    const std::uint16_t special[] = {0x0000, 0xFFFF, 0x7FFF, 0x8000, 0xF800, 0x07E0, 0x001F};
    // Seven picks in eight take a special value, so transparency and clipping turn up even in
    // short rows.
    auto pixel = [&] {
        const std::uint32_t pick = random() % 8;
        return pick < 7 ? special[pick] : static_cast<std::uint16_t>(random());
    };
    std::vector<std::uint16_t> source((8 + 96) * (25600 / 7) / 256 + 1);  // the widest reach below
    for (auto& p : source) p = pixel();
    // Steps are in 1/256 of a source pixel: 256 copies one to one, 100 repeats pixels, 1280 takes
    // every fifth and 0 stays on one pixel.
    for (int greenBits : {5, 6})
        for (int step : {0, 100, 256, 266, 1280, 25600 / 7})
            for (int offset = 0; offset < 8; ++offset)
                for (int count : {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 96}) {
                    std::vector<std::uint16_t> target(offset + count);
                    for (auto& p : target) p = pixel();
                    std::vector<std::uint16_t> expected = target;
                    const int start = offset * step;
                    AddScaledRowScalar(expected.data() + offset, source.data(), start, step, count,
                                       greenBits);
                    AddScaledRow(target.data() + offset, source.data(), start, step, count,
                                 greenBits);
                    // Compares the whole vector, including the pixels before offset, so a write
                    // ahead of the row is noticed too.
                    ASSERT_EQ(target, expected)
                        << greenBits << " " << step << " " << offset << " " << count;
                }
}

TEST(Sprites, RowAdditionIsTheClippedSum) {
    for (int greenBits : {5, 6}) {
        std::vector<std::uint16_t> target(20, 0x0841), source(20, 0x0842);
        source[3] = 0;
        target[3] = 0xFFFF;
        source[17] = 0xFFFF;
        AddScaledRow(target.data(), source.data(), 0, 256, 20, greenBits);
        // 0x0841 + 0x0842 overflows no channel in either format, so the plain sum 0x1083 holds for
        // both.
        EXPECT_EQ(target[0], 0x1083);
        EXPECT_EQ(target[3], 0xFFFF);  // transparent: even bit 15 stays
        // Every channel is full here; with 5 green bits the unused top bit comes out clear, hence
        // 0x7FFF.
        EXPECT_EQ(target[17], greenBits == 6 ? 0xFFFF : 0x7FFF);
    }
}

// A glow with transparent ends in every row, drawn at many sizes and
// places: each pixel as the scaled, clipped sum says, one at a time.
TEST(Sprites, DrawnSpritesMatchTheSumPixelByPixel) {
    std::mt19937 random(6);
    std::vector<std::uint16_t> image = Image(0);
    // The left end moves with the distance from the middle row plus 0 to 4 random pixels, the
    // right end with y % 7. About a third of the pixels in between are transparent as well.
    for (int y = 0; y < SpriteSize; ++y)
        for (int x = std::abs(50 - y) / 2 + static_cast<int>(random() % 5); x < 100 - y % 7; ++x)
            image[y * SpriteSize + x] = static_cast<std::uint16_t>(random() % 3 ? random() : 0);
    // Covers reduced, original and enlarged sizes, sprites cut at the left, right and top, and one
    // wholly off the screen: 700 - 48 = 652 is already past column 639.
    const struct {
        int cx, cy, size;
    } table[] = {{320, 240, 96},  {320, 240, 37}, {3, 400, 96},   {636, 5, 61},  {320, 240, 100},
                 {320, 240, 150}, {100, 100, 6},  {-20, 240, 96}, {700, 240, 96}};
    for (int greenBits : {5, 6})
        for (const auto& c : table) {
            GameWorld world(greenBits);
            // Neighbouring rows get different values, so a sprite row added on the wrong line
            // shows up.
            for (int y = 0; y < 480; ++y)
                FillBox(BackBuffer, 0, y, 640, y + 1, (y * 0x9E37) & 0xFFFF);
            std::vector<std::uint16_t> expected = BackPixels();
            // The step is rounded down, which keeps the last sample inside the image. For size 37
            // it is 25600 / 37 = 691, and the last column reads 36 * 691 >> 8 = 97.
            const int left = c.cx - c.size / 2, top = c.cy - c.size / 2, step = 25600 / c.size;
            for (int t = 0; t < c.size; ++t)
                for (int u = 0; u < c.size; ++u) {
                    const int x = left + u, y = top + t;
                    const std::uint16_t s = image[(t * step >> 8) * SpriteSize + (u * step >> 8)];
                    if (s && x >= 0 && x < 640 && y >= 0 && y < 480)
                        expected[y * 640 + x] = AddPixels(expected[y * 640 + x], s, greenBits);
                }
            DrawSprite(image.data(), c.cx, c.cy, c.size);
            ASSERT_EQ(BackPixels(), expected)
                << greenBits << " " << c.cx << "," << c.cy << " " << c.size;
        }
}

// The size is 1 plus 5 for each frame of the cycle, so frame 19 gives 1 + 5 * 19 = 96 and frame 20
// starts again at 1. The second argument shifts the cycle: 18 and 1 give the same as 19 and 0. A
// negative frame has to wrap as well, with -1 landing on 19.
TEST(Sprites, SizePulsesOverTwentyFrames) {
    EXPECT_EQ(SpriteSizeFor(0, 0), 1);
    EXPECT_EQ(SpriteSizeFor(1, 0), 6);
    EXPECT_EQ(SpriteSizeFor(19, 0), 96);
    EXPECT_EQ(SpriteSizeFor(20, 0), 1);
    EXPECT_EQ(SpriteSizeFor(18, 1), 96);
    EXPECT_EQ(SpriteSizeFor(-1, 0), 96);
}

// One target pixel samples image[0] alone, so 0x0004 + 0x0003 gives 0x0007 and the other pixels of
// the screen keep the background.
TEST(Sprites, ASizeOneSpriteTakesTheTopLeftPixel) {
    for (int greenBits : {5, 6}) {
        GameWorld world(greenBits);
        std::vector<std::uint16_t> image = Image(0x0001);
        image[0] = 0x0003;
        ClearBackBuffer(0x0004);
        DrawSprite(image.data(), 100, 100, 1);
        EXPECT_EQ(Back(100, 100), 0x0007);
        EXPECT_EQ(CountBack(0x0004), 640 * 480 - 1);
    }
}

TEST(Sprites, TransparentPixelsLeaveTheBackBuffer) {
    GameWorld world;
    std::vector<std::uint16_t> image = Image(0);
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 100; ++x) image[y * 100 + x] = 0xFFFF;  // lower half white
    ClearBackBuffer(0x0841);
    DrawSprite(image.data(), 200, 200, 100);
    // At size 100 the sprite starts at row 150, so screen row 170 shows transparent image row 20
    // and row 220 shows white row 70.
    EXPECT_EQ(Back(200, 170), 0x0841);
    EXPECT_EQ(Back(200, 220), 0xFFFF);
    EXPECT_EQ(CountBack(0xFFFF), 100 * 50);
}

TEST(Sprites, SpritesAtTheEdgeAreCut) {
    for (int greenBits : {5, 6}) {
        GameWorld world(greenBits);
        std::vector<std::uint16_t> image = Image(0x0001);
        ClearBackBuffer(0);
        DirtyRects->Clear();
        DrawSprite(image.data(), 0, 0, 96);
        DrawSprite(image.data(), 639, 479, 96);
        // The first sprite spans -48 to 47, which leaves 48 visible pixels a side; the second
        // starts at 591 and 431 and keeps 49 a side.
        EXPECT_EQ(CountBack(0x0001), 48 * 48 + 49 * 49);  // left = 639 - 48
        EXPECT_EQ(Back(47, 47), 0x0001);
        EXPECT_EQ(Back(48, 48), 0);
        ASSERT_EQ(DirtyRects->count, 2);
        EXPECT_EQ(DirtyRects->rects[1].right, 639 + 48 + 1);  // may reach past the screen
    }
}

// The pulsing size is divided by four, rounded down, but never below one pixel: 96 gives 24, 11
// gives 2, 6 gives 1, and 1 would give 0 but stays at 1.
TEST(Sprites, SlowGraphicsDrawsAQuarterOfTheSize) {
    const struct {
        int frame;
        std::uint8_t slow;
        int width;
    } table[] = {{19, 0, 96}, {19, 255, 24}, {0, 255, 1}, {1, 255, 1}, {2, 255, 2}};
    for (const auto& c : table) {
        GameWorld world;
        LoadSprites();
        // With every image fully white, the count of white pixels is the square of the drawn
        // width.
        for (auto* image : MonsterSprites) std::fill(image, image + 10000, 0xFFFF);
        SlowGraphics = c.slow;
        FrameCounter = c.frame;
        BouncerCount = 1;
        Bouncers[0] = MonsterRecord{300, 300, 1, 1};
        ClearBackBuffer(0);
        DrawMonsters();
        EXPECT_EQ(CountBack(0xFFFF), c.width * c.width) << c.frame << " " << int(c.slow);
        // The setting is global and would otherwise carry over into later tests.
        SlowGraphics = 0;
        DiscardSprites();
    }
}

// With no sheet in the workspace, LoadSprites still has to supply images that are visible in the
// middle and transparent at the corner.
TEST(Sprites, WithoutSpielPixTheMonstersStayVisible) {
    GameWorld world;
    LoadSprites();
    for (auto* image : MonsterSprites) {
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image[50 * 100 + 50], 0);
        EXPECT_EQ(image[0], 0);
    }
    DiscardSprites();
    EXPECT_EQ(MonsterSprites[0], nullptr);
}

// A SPIEL.PIX of 150 x 50: only what lies inside it is read.
TEST(Sprites, ASmallSpriteSheetIsReadWithinItsSize) {
    GameWorld world;
    // Indices 1 and 2 share one colour, so both sprites can be compared with the same white.
    world.Workspace().WriteFile("SPIEL.PIX",
                                MakePix(
                                    150, 50, [](int x, int) { return x < 100 ? 1 : 2; },
                                    [](int i) { return i == 0 ? 0u : 0x3F3F3Fu; }));
    LoadSprites();
    const std::uint16_t white = MonsterSprites[SnakeSprite][0];
    EXPECT_NE(white, 0);
    EXPECT_EQ(MonsterSprites[SnakeSprite][49 * 100 + 99], white);
    EXPECT_EQ(MonsterSprites[SnakeSprite][50 * 100], 0);
    // This sprite starts at column 100 of the sheet, so its columns 0 to 49 are inside and column
    // 50 is already transparent.
    EXPECT_EQ(MonsterSprites[BouncerSprite][49 * 100 + 49], white);
    EXPECT_EQ(MonsterSprites[BouncerSprite][50], 0);
    for (int sprite : {DrifterSprite, EaterSprite, ChaserSprite})
        for (int i = 0; i < 10000; ++i) ASSERT_EQ(MonsterSprites[sprite][i], 0) << sprite;
    DiscardSprites();
}

TEST(Sprites, RefreshWipesLastFramesSprites) {
    GameWorld world;
    LoadSprites();
    BouncerCount = 1;
    Bouncers[0] = MonsterRecord{300, 300, 1, 1};
    ShowPlayfield();
    FrameCounter = 19;
    DrawMonsters();
    EXPECT_NE(Back(300 - 30, 300), MarkFree);
    FrameCounter = 20;
    // The counter already says 20, where the size would be 1, yet the 96 pixels drawn in frame 19
    // must go. They span columns 252 to 347, inside the range scanned below.
    RefreshMonsterAreas();
    for (int x = 250; x < 350; ++x) ASSERT_EQ(Back(x, 300), MarkFree) << x;
    DiscardSprites();
}
