/*
 * Plans how a picture shrinks to cover a fixed target and averages its source rows into two-byte
 * pixels. PlanCover's result feeds both CoverEighths and Start. A picture needs Start, then AddRow
 * for its rows in order, then Finish. Two target rows are summed at a time, and one is written as
 * soon as the source has moved past it.
 */
#include "engine/files/cover_scaling.h"

#include <algorithm>
#include <utility>

#include "engine/files/pixels.h"

namespace {

std::int32_t RoundedRatio(std::int64_t numerator, std::int64_t denominator) {
    return std::int32_t((2 * numerator + denominator) / (2 * denominator));
}

std::int32_t Eighths(std::int32_t length, int eighths) {
    return std::int32_t((std::int64_t(length) * eighths + 7) / 8);
}

}  // namespace

CoverPlan PlanCover(std::int32_t width, std::int32_t height, std::int32_t targetWidth,
                    std::int32_t targetHeight) {
    CoverPlan plan{width, height, 0, 0};
    if (width > targetWidth && height > targetHeight) {
        // The side with less to spare sets the scale. 1000 x 700 onto 640 x 480 compares 480000
        // with 448000, so the height becomes 480, the width 685.7 rounded to 686, and the left cut
        // 23.
        if (std::int64_t(width) * targetHeight >= std::int64_t(height) * targetWidth) {
            plan.scaledHeight = targetHeight;
            plan.scaledWidth =
                std::max(targetWidth, RoundedRatio(std::int64_t(width) * targetHeight, height));
        } else {
            plan.scaledWidth = targetWidth;
            plan.scaledHeight =
                std::max(targetHeight, RoundedRatio(std::int64_t(height) * targetWidth, width));
        }
    }
    plan.cutLeft = std::max(0, (plan.scaledWidth - targetWidth) / 2);
    plan.cutTop = std::max(0, (plan.scaledHeight - targetHeight) / 2);
    return plan;
}

int CoverEighths(std::int32_t width, std::int32_t height, const CoverPlan& plan) {
    // For 1000 x 700 and a plan of 686 x 480, 5 eighths give a width of only 625; 6 give 750 x 525
    // and are returned.
    for (int eighths = 1; eighths < 8; ++eighths)
        if (Eighths(width, eighths) >= plan.scaledWidth &&
            Eighths(height, eighths) >= plan.scaledHeight)
            return eighths;
    return 8;
}

std::size_t CoverScaler::MemoryNeeded(std::int32_t sourceWidth, std::int32_t targetWidth) {
    // Three rows of four floats per target pixel, then the column shares; Start divides the memory
    // in the same order.
    return 12 * std::size_t(targetWidth) * sizeof(float) + std::size_t(sourceWidth) * sizeof(Share);
}

void CoverScaler::Start(void* memory, std::int32_t sourceWidth, std::int32_t sourceHeight,
                        const CoverPlan& plan, std::uint8_t* firstPixel, std::ptrdiff_t pitch,
                        std::int32_t targetWidth, std::int32_t targetHeight) {
    line_ = static_cast<float*>(memory);
    rows_[0] = line_ + 4 * std::size_t(targetWidth);
    rows_[1] = rows_[0] + 4 * std::size_t(targetWidth);
    std::fill(rows_[0], rows_[1] + 4 * std::size_t(targetWidth), 0.0f);
    columns_ = reinterpret_cast<Share*>(rows_[1] + 4 * std::size_t(targetWidth));
    for (std::int32_t x = 0; x < sourceWidth; ++x)
        columns_[x] = ShareOf(x, sourceWidth, plan.scaledWidth, plan.cutLeft);
    sourceWidth_ = sourceWidth, sourceHeight_ = sourceHeight, scaledHeight_ = plan.scaledHeight;
    // Rows count from the target's top, so the first scaled row is -cutTop, as ShareOf numbers it.
    cutTop_ = plan.cutTop, sourceRow_ = 0, rowCell_ = -plan.cutTop;
    firstPixel_ = firstPixel, pitch_ = pitch, width_ = targetWidth, height_ = targetHeight;
}

// Source pixel index spans [index, index + 1) of source pixels; scaled cell c
// spans [c * source / scaled, (c + 1) * source / scaled). Exact in integers.
CoverScaler::Share CoverScaler::ShareOf(std::int64_t index, std::int64_t source,
                                        std::int64_t scaled, std::int32_t cut) {
    // With 3 source pixels on 2 cells, pixel 1 starts in cell 0 and ends beyond it: its part is (3
    // - 2) / 2 = 0.5, and the rest goes to cell 1. A source smaller than the scaled size would
    // break this, as a pixel could then reach a third cell.
    std::int64_t cell = index * scaled / source;
    float part = 1.0f;
    if ((index + 1) * scaled > (cell + 1) * source)
        part = float((cell + 1) * source - index * scaled) / float(scaled);
    return {std::int32_t(cell - cut), part};
}

void CoverScaler::AddRow(const std::uint8_t* samples) {
    if (sourceRow_ >= sourceHeight_) return;
    Share row = ShareOf(sourceRow_++, sourceHeight_, scaledHeight_, cutTop_);
    // No later source row can add to these rows, so each is written and its buffer cleared for
    // reuse.
    for (; rowCell_ < row.cell; ++rowCell_) {
        WriteRow(rows_[0], rowCell_);
        std::swap(rows_[0], rows_[1]);
        std::fill(rows_[1], rows_[1] + 4 * std::size_t(width_), 0.0f);
    }
    // Cell -1 is kept, because part of its source row may fall in target row 0.
    if (row.cell + 1 < 0 || row.cell >= height_) return;  // cut off
    std::fill(line_, line_ + 4 * std::size_t(width_), 0.0f);
    for (std::int32_t x = 0; x < sourceWidth_; ++x, samples += 3) {
        const Share column = columns_[x];
        for (std::int32_t cell : {column.cell, column.cell + 1}) {
            const float part = cell == column.cell ? column.part : 1.0f - column.part;
            if (cell < 0 || cell >= width_ || part <= 0.0f) continue;
            float* sum = line_ + 4 * std::size_t(cell);
            sum[0] += part * samples[0], sum[1] += part * samples[1], sum[2] += part * samples[2],
                sum[3] += part;
        }
    }
    Accumulate(rows_[0], line_, row.part);
    if (row.part < 1.0f) Accumulate(rows_[1], line_, 1.0f - row.part);
}

void CoverScaler::Finish() {
    // No later row pushes these two out. The second holds something only if the source stopped
    // early.
    WriteRow(rows_[0], rowCell_);
    WriteRow(rows_[1], rowCell_ + 1);
}

void CoverScaler::Accumulate(float* sums, const float* line, float part) const {
    for (std::size_t i = 0; i < 4 * std::size_t(width_); ++i) sums[i] += part * line[i];
}

// Pixels that nothing covered (beyond a small picture) keep what they hold.
void CoverScaler::WriteRow(const float* sums, std::int32_t row) const {
    if (row < 0 || row >= height_) return;
    std::uint8_t* out = firstPixel_ + row * pitch_;
    for (std::int32_t x = 0; x < width_; ++x, sums += 4) {
        if (sums[3] <= 0.0f) continue;
        // Dividing by the summed weight keeps the mean right where a pixel is only partly covered.
        auto mean = [&](int i) { return std::uint8_t(std::min(255.0f, sums[i] / sums[3] + 0.5f)); };
        StorePixel(out + 2 * x, SamplePixel(mean(0), mean(1), mean(2)));
    }
}
