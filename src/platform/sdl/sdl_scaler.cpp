#include "platform/sdl/sdl_scaler.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int WeightOne = 128;  // the linear stage's weights are 7-bit

// SDL's nearest-neighbour source pixel for output pixel i (16-bit fixed
// point, sampled at the pixel's middle).
int NearestSource(int sourceLength, int outputLength, int i) {
    const std::uint64_t step = (static_cast<std::uint64_t>(sourceLength) << 16) / outputLength;
    return static_cast<int>((step / 2 + step * i) >> 16);
}

// An 8-bit channel value in its 16-bit lane of a widened pixel.
std::uint64_t Lane(int value, int shift) {
    return static_cast<std::uint64_t>(value) << (2 * (shift & ~7));
}

}  // namespace

std::vector<SharpScaler::Tap> SharpAxisTaps(int sourceLength, int prescale, int outputLength) {
    std::vector<SharpScaler::Tap> taps(std::max(0, outputLength));
    const int stretched = sourceLength * prescale;
    if (sourceLength <= 0 || prescale <= 0) return taps;
    std::vector<int> nearest(stretched);
    for (int j = 0; j < stretched; ++j) nearest[j] = NearestSource(sourceLength, stretched, j);
    if (stretched == outputLength || stretched < 2) {  // no linear stage
        for (int i = 0; i < outputLength; ++i) {
            const int source = NearestSource(sourceLength, outputLength, i);
            taps[i] = {source, source, 0};
        }
        return taps;
    }
    // SDL's linear stretch: 16-bit fixed point from the pixels' middles,
    // clamped at both edges, 7-bit weights.
    const std::int64_t step = (static_cast<std::uint32_t>(stretched) << 16) / outputLength;
    const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < outputLength; ++i) {
        const std::int64_t position = start + step * i;
        int index = 0, weight = 0;
        if (position >= 0) {
            index = static_cast<int>(position >> 16);
            weight = static_cast<int>(position >> 9) & (WeightOne - 1);
            if (index > stretched - 2) index = stretched - 1, weight = 0;
        }
        SharpScaler::Tap& tap = taps[i];
        tap.first = nearest[index];
        tap.second = weight ? nearest[index + 1] : tap.first;
        tap.weight = tap.second == tap.first ? 0 : weight;
    }
    return taps;
}

void SharpScaler::Configure(int pictureWidth, int pictureHeight, int outputWidth,
                            int outputHeight, int prescale, int greenBits, Channels channels) {
    columns_ = SharpAxisTaps(pictureWidth, prescale, outputWidth);
    rows_ = SharpAxisTaps(pictureHeight, prescale, outputHeight);
    // Each channel widens to 8 bits as SDL's scaling blit widens it: the
    // value times 255 over its largest value, rounded down.
    const int alphaShift = 48 - channels.redShift - channels.greenShift - channels.blueShift;
    const int greenMask = greenBits == 5 ? 31 : 63;
    highMask_ = greenBits == 5 ? 0x3FF : 0x7FF;
    for (int high = 0; high <= highMask_; ++high) {  // red and green
        const int red = (high >> (greenBits == 5 ? 5 : 6)) & 31, green = high & greenMask;
        redGreen_[high] = Lane(red * 255 / 31, channels.redShift) |
                          Lane(green * 255 / greenMask, channels.greenShift) | Lane(0xFF, alphaShift);
    }
    for (int value = 0; value < 32; ++value) blue_[value] = Lane(value * 255 / 31, channels.blueShift);
    spread_.assign(std::max(pictureWidth, 1), 0);
    for (auto& row : wide_) row.assign(4 * static_cast<std::size_t>(std::max(outputWidth, 1)), 0);
}

PixelArea SharpScaler::Affected(const PixelArea& part) const {
    // Along each axis, the output pixels whose taps reach into [from, to).
    auto span = [](const std::vector<Tap>& taps, int from, int to, int* start, int* end) {
        *start = static_cast<int>(
            std::partition_point(taps.begin(), taps.end(),
                                 [from](const Tap& t) { return std::max(t.first, t.second) < from; }) -
            taps.begin());
        *end = static_cast<int>(
            std::partition_point(taps.begin(), taps.end(),
                                 [to](const Tap& t) { return t.first < to; }) -
            taps.begin());
    };
    PixelArea area;
    span(columns_, part.left, part.right, &area.left, &area.right);
    span(rows_, part.top, part.bottom, &area.top, &area.bottom);
    if (area.Empty()) return PixelArea{};
    return area;
}

const std::uint16_t* SharpScaler::WideRow(const std::uint16_t* picture, int picturePitch, int row,
                                          int left, int right) {
    for (int slot = 0; slot < 2; ++slot) {
        if (wideRow_[slot] == row) {
            nextWide_ = 1 - slot;
            return wide_[slot].data();
        }
    }
    const int slot = nextWide_;
    nextWide_ = 1 - slot;
    wideRow_[slot] = row;
    const int sourceLeft = columns_[left].first;
    const int sourceRight = std::max(columns_[right - 1].first, columns_[right - 1].second) + 1;
    const std::uint16_t* source = picture + static_cast<std::ptrdiff_t>(row) * picturePitch;
    // Locals, so that the compiler need not fear the stores change them.
    std::uint64_t* spread = spread_.data() - sourceLeft;
    const std::uint64_t* redGreen = redGreen_;
    const std::uint64_t* blue = blue_;
    const int highMask = highMask_;
    for (int x = sourceLeft; x < sourceRight; ++x) {
        const int pixel = source[x];
        spread[x] = redGreen[(pixel >> 5) & highMask] | blue[pixel & 31];
    }
    std::uint16_t* wide = wide_[slot].data();
    const Tap* taps = columns_.data();
    for (int x = left; x < right; ++x) {
        const Tap tap = taps[x];
        // 255 x 128 fits a lane: no carry into the next channel.
        const std::uint64_t first = spread[tap.first];
        const std::uint64_t blended =
            tap.weight ? first * (WeightOne - tap.weight) + spread[tap.second] * tap.weight
                       : first << 7;
        std::memcpy(wide + 4 * (x - left), &blended, sizeof blended);
    }
    return wide;
}

namespace {

void PackRow(const std::uint16_t* wide, int width, std::uint32_t* target) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(target);
    for (int i = 0; i < 4 * width; ++i) bytes[i] = static_cast<std::uint8_t>(wide[i] >> 7);
}

// (top x (128 - weight) + bottom x weight) / 128 / 128 as SDL rounds it
// (down, once), in 16-bit steps: the quotients by 128 and the remainders
// blend apart.
void BlendRows(const std::uint16_t* top, const std::uint16_t* bottom, int weight, int width,
               std::uint32_t* target) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(target);
    const std::uint16_t upper = static_cast<std::uint16_t>(WeightOne - weight);
    const std::uint16_t lower = static_cast<std::uint16_t>(weight);
    for (int i = 0; i < 4 * width; ++i) {
        const std::uint16_t whole = static_cast<std::uint16_t>((top[i] >> 7) * upper +
                                                               (bottom[i] >> 7) * lower);
        const std::uint16_t parts = static_cast<std::uint16_t>((top[i] & 127) * upper +
                                                               (bottom[i] & 127) * lower);
        bytes[i] = static_cast<std::uint8_t>((whole + (parts >> 7)) >> 7);
    }
}

}  // namespace

void SharpScaler::Draw(const std::uint16_t* picture, int picturePitch, const PixelArea& wanted,
                       std::uint32_t* target, int targetPitch) {
    const PixelArea area{std::max(wanted.left, 0), std::max(wanted.top, 0),
                         std::min(wanted.right, OutputWidth()),
                         std::min(wanted.bottom, OutputHeight())};
    if (area.Empty()) return;
    target += (area.top - wanted.top) * static_cast<std::ptrdiff_t>(targetPitch) +
              (area.left - wanted.left);
    wideRow_[0] = wideRow_[1] = -1;  // the picture may have changed since
    const int width = area.right - area.left;
    const std::uint32_t* pure = nullptr;  // the last pure row and its source
    int pureSource = -1;
    for (int y = area.top; y < area.bottom; ++y, target += targetPitch) {
        const Tap& tap = rows_[y];
        if (tap.weight == 0 && pure && pureSource == tap.first) {
            std::memcpy(target, pure, 4 * static_cast<std::size_t>(width));
        } else if (tap.weight == 0) {
            PackRow(WideRow(picture, picturePitch, tap.first, area.left, area.right), width,
                    target);
        } else {
            const std::uint16_t* top = WideRow(picture, picturePitch, tap.first, area.left,
                                               area.right);
            const std::uint16_t* bottom = WideRow(picture, picturePitch, tap.second, area.left,
                                                  area.right);
            BlendRows(top, bottom, tap.weight, width, target);
        }
        if (tap.weight == 0) pure = target, pureSource = tap.first;
    }
}
