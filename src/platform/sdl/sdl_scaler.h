// The 16-bit picture (RGB565, or RGB555) brought to its place in the window as 32-bit pixels,
// in one pass and for just the part that changed: scaled by a whole factor
// with nearest-neighbour and then, when that is not yet the final size,
// shrunk linearly to it. No picture at the whole factor is kept: each
// output pixel blends at most two source pixels along each axis, and the
// result is, bit for bit, what SDL's software renderer makes of the same two
// stages (its nearest copy into a 32-bit target texture, then its linear
// stretch, which weighs in steps of 1/128).
#pragma once

#include <cstdint>
#include <vector>

// A rectangle, right and bottom exclusive.
struct PixelArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

class SharpScaler {
public:
    // Where each 8-bit colour channel sits in the 32-bit output pixel; the
    // fourth byte is 0xFF.
    struct Channels {
        int redShift = 16, greenShift = 8, blueShift = 0;
    };
    // A picture of pictureWidth x pictureHeight (with 5 or 6 green bits)
    // onto outputWidth x outputHeight through the whole factor prescale.
    void Configure(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight,
                   int prescale, int greenBits, Channels channels);
    int OutputWidth() const { return static_cast<int>(columns_.size()); }
    int OutputHeight() const { return static_cast<int>(rows_.size()); }
    // The output pixels that depend on the given part of the picture.
    PixelArea Affected(const PixelArea& part) const;
    // Computes the output pixels of area from the whole picture (pitch in
    // pixels) into target, which points at the area's top left pixel.
    void Draw(const std::uint16_t* picture, int picturePitch, const PixelArea& area,
              std::uint32_t* target, int targetPitch);

    // One output pixel's source pixels along an axis: first, second and the
    // second one's weight in 128ths (0 when the pixel is pure).
    struct Tap {
        int first = 0;
        int second = 0;
        int weight = 0;
    };

private:
    // Source row row with the columns of [left, right) blended, each
    // channel times 128 (16 bits a channel, in the output's byte order).
    const std::uint16_t* WideRow(const std::uint16_t* picture, int picturePitch, int row, int left,
                                 int right);

    void Spread8(const std::uint16_t* source, std::uint64_t* spread) const;

    std::vector<Tap> columns_, rows_;
    // Each column's second weight, once for each of the pixel's four lanes.
    std::vector<std::uint16_t> secondWeights_;
    // The channels' values widened to 8 bits, in their lanes of 16 bits:
    // red and green together by the pixel's bits above blue, and blue.
    std::uint64_t redGreen_[2048] = {}, blue_[32] = {};
    int highMask_ = 0x7FF;
    // The 16-bit lane of red, green, blue and alpha in a widened pixel.
    int lanes_[4] = {2, 1, 0, 3};
    // The two source rows last widened (a blended output row needs both).
    std::vector<std::uint64_t> spread_;
    std::vector<std::uint16_t> wide_[2];
    int wideRow_[2] = {-1, -1};
    int nextWide_ = 0;
};

// The taps of one axis: sourceLength pixels, times prescale, onto
// outputLength pixels.
std::vector<SharpScaler::Tap> SharpAxisTaps(int sourceLength, int prescale, int outputLength);
