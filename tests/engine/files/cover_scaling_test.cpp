// Shrinking pictures by area averaging so that they cover a target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/display.h"
#include "engine/files/cover_scaling.h"
#include "engine/files/pixels.h"

namespace {

TEST(CoverScaling, PlansKeepTheAspectAndCutEquallyAtBothSides) {
    struct Case {
        int width, height, scaledWidth, scaledHeight, cutLeft, cutTop, eighths;
    };
    for (Case c : {Case{4224, 3168, 800, 600, 0, 0, 2}, Case{1600, 900, 1067, 600, 133, 0, 6},
                   Case{1000, 2000, 800, 1600, 0, 500, 7}, Case{1601, 1201, 800, 600, 0, 0, 4},
                   Case{800, 600, 800, 600, 0, 0, 8}, Case{1000, 500, 1000, 500, 100, 0, 8},
                   Case{30, 20, 30, 20, 0, 0, 8}}) {
        CoverPlan plan = PlanCover(c.width, c.height, 800, 600);
        EXPECT_EQ(plan.scaledWidth, c.scaledWidth) << c.width << "x" << c.height;
        EXPECT_EQ(plan.scaledHeight, c.scaledHeight) << c.width << "x" << c.height;
        EXPECT_EQ(plan.cutLeft, c.cutLeft) << c.width << "x" << c.height;
        EXPECT_EQ(plan.cutTop, c.cutTop) << c.width << "x" << c.height;
        EXPECT_EQ(CoverEighths(c.width, c.height, plan), c.eighths) << c.width << "x" << c.height;
    }
}

// Scales grey rows of width x height samples to a target and reads back the
// red component of row 0 (RGB565, so 8-bit values that are multiples of 8 stay exact).
std::vector<int> ScaleGrey(const std::vector<std::vector<std::uint8_t>>& rows, int targetWidth,
                           int targetHeight) {
    GreenBits = 6;
    const int width = int(rows[0].size()), height = int(rows.size());
    CoverPlan plan = PlanCover(width, height, targetWidth, targetHeight);
    std::vector<std::uint8_t> memory(CoverScaler::MemoryNeeded(width, targetWidth) + 8);
    std::vector<std::uint16_t> target(std::size_t(targetWidth) * targetHeight, 0xFFFF);
    CoverScaler scaler;
    scaler.Start(memory.data(), width, height, plan, reinterpret_cast<std::uint8_t*>(target.data()),
                 2 * targetWidth, targetWidth, targetHeight);
    for (const auto& row : rows) {
        std::vector<std::uint8_t> rgb;
        for (std::uint8_t v : row) rgb.insert(rgb.end(), {v, v, v});
        scaler.AddRow(rgb.data());
    }
    scaler.Finish();
    std::vector<int> out;
    for (std::uint16_t pixel : target) out.push_back(pixel == 0xFFFF ? -1 : (pixel >> 11) << 3);
    return out;
}

TEST(CoverScaling, EachPixelIsTheMeanOfTheAreaItCovers) {
    // 3 x 3 onto 2 x 2: each target pixel takes one whole source pixel and
    // half of the middle one, across and down.
    EXPECT_EQ(ScaleGrey({{0, 96, 192}, {0, 96, 192}, {0, 96, 192}}, 2, 2),
              (std::vector<int>{32, 160, 32, 160}));
    // 4 x 4 onto 2 x 2: plain 2 x 2 boxes.
    EXPECT_EQ(
        ScaleGrey({{0, 16, 64, 64}, {32, 80, 64, 64}, {8, 8, 248, 248}, {8, 8, 248, 248}}, 2, 2),
        (std::vector<int>{32, 64, 8, 248}));
    // Wider than the target: 8 x 2 covers 2 x 1 at scale 1/2 with one column cut at each side.
    EXPECT_EQ(
        ScaleGrey({{40, 40, 80, 80, 120, 120, 160, 160}, {40, 40, 80, 80, 120, 120, 160, 160}}, 2,
                  1),
        (std::vector<int>{80, 120}));
    // Not larger both ways: copied unscaled, centred across, the rest untouched.
    EXPECT_EQ(ScaleGrey({{8, 16, 24, 32, 40}}, 3, 2), (std::vector<int>{16, 24, 32, -1, -1, -1}));
}

}  // namespace
