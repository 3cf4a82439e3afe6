// Presents send only the pieces of rows that differ from what the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_shown_picture.h"

namespace {

constexpr int kPiece = ShownPicture::PieceWidth;
constexpr int kWidth = 3 * kPiece + 5, kHeight = 6;  // the last piece of a row is short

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

TEST_F(ShownPictureTest, ChangedPixelsShrinkTheRectToTheirPiecesOnce) {
    Set(2, 1, 0);
    Set(kPiece + 5, 3, 0xFFFF);
    EXPECT_TRUE(Same(Changed({0, 0, kWidth, kHeight}), {0, 1, 2 * kPiece, 4}));
    // Sent once, they count as shown: an overlapping report sends nothing.
    EXPECT_TRUE(Empty(Changed({1, 0, kWidth - 1, 5})));
    // The short last piece: a change of its lowest bit is seen, and going
    // back to the old colour differs from what was shown last.
    Set(kWidth - 1, 2, 0x1235);
    EXPECT_TRUE(Same(Changed({kWidth - 1, 2, kWidth, 3}), {3 * kPiece, 2, kWidth, 3}));
    Set(kWidth - 1, 2, 0x1234);
    EXPECT_TRUE(Same(Changed({0, 0, kWidth, kHeight}), {3 * kPiece, 2, kWidth, 3}));
    EXPECT_TRUE(Empty(Changed({0, 0, kWidth, kHeight})));
}

TEST_F(ShownPictureTest, ChangesOutsideTheRectWaitForARectThatTouchesTheirPiece) {
    Set(kWidth - 1, 5, 0);
    EXPECT_TRUE(Empty(Changed({0, 0, kPiece, kHeight})));
    EXPECT_TRUE(Empty(Changed({0, 0, kWidth, 5})));
    // Clamped to the picture, and the whole piece goes, beyond the rect.
    EXPECT_TRUE(Same(Changed({3 * kPiece, 5, 3 * kPiece + 1, 20}), {3 * kPiece, 5, kWidth, 6}));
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

TEST_F(ShownPictureTest, AWindowPaintedBlackShowsABlackPicture) {
    shown.ShowBlack(kWidth, kHeight);
    EXPECT_TRUE(shown.Known());
    std::fill(pixels.begin(), pixels.end(), 0);
    EXPECT_TRUE(Empty(Changed({0, 0, kWidth, kHeight})));
    // Only the pieces with light in them go, the short last one too.
    Set(kPiece + 3, 2, 0x0001);
    Set(kWidth - 1, 4, 0x8000);
    EXPECT_TRUE(Same(Changed({0, 0, kWidth, kHeight}), {kPiece, 2, kWidth, 5}));
    EXPECT_TRUE(Empty(Changed({0, 0, kWidth, kHeight})));
    // A record of another picture is replaced whole.
    shown.ShowAll(pixels.data(), kWidth, kHeight);
    shown.ShowBlack(kWidth, kHeight);
    EXPECT_TRUE(Same(Changed({0, 0, kWidth, kHeight}), {kPiece, 2, kWidth, 5}));
}

}  // namespace
