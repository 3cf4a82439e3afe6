// Shrinking a picture, row by row, so that it covers a target of fixed size.
#pragma once

#include <cstddef>
#include <cstdint>

// How a picture covers a target: scaled down, keeping its aspect ratio, only
// when it is larger in both directions; what reaches beyond the target is
// cut equally from both sides. A smaller side is not enlarged and starts at
// the target's top or left edge.
struct CoverPlan {
    std::int32_t scaledWidth, scaledHeight;  // the picture's size once scaled
    std::int32_t cutLeft, cutTop;            // scaled pixels left out before the target
};
CoverPlan PlanCover(std::int32_t width, std::int32_t height, std::int32_t targetWidth,
                    std::int32_t targetHeight);
// The fewest eighths (1 to 8) of the picture's size, rounded up as libjpeg
// rounds, that still hold the plan's scaled size.
int CoverEighths(std::int32_t width, std::int32_t height, const CoverPlan& plan);

// Averages rows of 8-bit red, green and blue samples onto display pixels:
// each target pixel is the mean of the source area it covers. The source is
// at least as large as the plan's scaled size.
struct CoverScaler {
    // Bytes of memory Start needs (for floats and 32-bit integers).
    static std::size_t MemoryNeeded(std::int32_t sourceWidth, std::int32_t targetWidth);
    void Start(void* memory, std::int32_t sourceWidth, std::int32_t sourceHeight,
               const CoverPlan& plan, std::uint8_t* firstPixel, std::ptrdiff_t pitch,
               std::int32_t targetWidth, std::int32_t targetHeight);
    // The next source row, sourceWidth pixels of three samples.
    void AddRow(const std::uint8_t* samples);
    // Writes the rows still held.
    void Finish();

private:
    struct Share {
        std::int32_t cell;  // target pixel (before the cut) the source pixel starts in
        float part;         // its part in that cell; the rest lies in cell + 1
    };
    static Share ShareOf(std::int64_t index, std::int64_t source, std::int64_t scaled,
                         std::int32_t cut);
    void Accumulate(float* sums, const float* line, float part) const;
    void WriteRow(const float* sums, std::int32_t row) const;

    Share* columns_;  // one per source column
    float* line_;     // the current source row across the target: red, green, blue, weight
    float* rows_[2];  // target rows rowCell_ and rowCell_ + 1 being summed
    std::int32_t sourceWidth_, sourceHeight_, scaledHeight_, cutTop_, sourceRow_, rowCell_;
    std::uint8_t* firstPixel_;
    std::ptrdiff_t pitch_;
    std::int32_t width_, height_;
};
