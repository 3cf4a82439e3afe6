// Presents send only pixels that differ from what the window shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/shown_picture.h"

namespace {

constexpr int kWidth = 8, kHeight = 6;

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

class ShownPictureTest : public ::testing::Test {
protected:
    void SetUp() override { shown.ShowAll(pixels.data(), kWidth, kHeight); }
    void Set(int x, int y, std::uint16_t colour) { pixels[y * kWidth + x] = colour; }
    RECT Changed(RECT rect) { return shown.TakeChanged(pixels.data(), kWidth, kHeight, rect); }

    std::vector<std::uint16_t> pixels = std::vector<std::uint16_t>(kWidth * kHeight, 0x1234);
    ShownPicture shown;
};

TEST_F(ShownPictureTest, NothingChangedGivesNothingToSend) {
    EXPECT_TRUE(Empty(Changed({0, 0, kWidth, kHeight})));
}

TEST_F(ShownPictureTest, ChangedPixelsShrinkTheRectToTheirBoundsOnce) {
    Set(2, 1, 0);
    Set(5, 3, 0xFFFF);
    EXPECT_TRUE(Same(Changed({0, 0, kWidth, kHeight}), {2, 1, 6, 4}));
    // Sent once, they count as shown: an overlapping report sends nothing.
    EXPECT_TRUE(Empty(Changed({1, 0, 7, 5})));
}

TEST_F(ShownPictureTest, ChangesOutsideTheRectWaitForARectThatHoldsThem) {
    Set(7, 5, 0);
    EXPECT_TRUE(Empty(Changed({0, 0, 4, 4})));
    EXPECT_TRUE(Same(Changed({-3, -3, 20, 20}), {7, 5, 8, 6}));  // clamped to the picture
}

TEST_F(ShownPictureTest, WithoutARecordTheWholeRectIsSent) {
    const RECT rect{1, 1, 3, 3};
    shown.Forget();
    EXPECT_FALSE(shown.Known());
    EXPECT_TRUE(Same(Changed(rect), rect));
    // A picture of another size cannot be compared either.
    shown.ShowAll(pixels.data(), kWidth, kHeight);
    EXPECT_TRUE(Same(shown.TakeChanged(pixels.data(), kWidth, kHeight - 1, rect), rect));
    EXPECT_FALSE(shown.Known());
    // Sending the whole picture makes it the record again.
    EXPECT_TRUE(Same(Changed({-1, 0, kWidth, kHeight + 2}), {0, 0, kWidth, kHeight}));
    EXPECT_TRUE(shown.Known());
    EXPECT_TRUE(Empty(Changed({0, 0, kWidth, kHeight})));
}

}  // namespace
