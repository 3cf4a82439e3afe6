/*
 * Scales a 16-bit picture to 32-bit pixels one axis after the other. Configure turns both axes
 * into lists of taps and fills the tables that widen the colours, so it has to run before Affected
 * or Draw can give anything. Draw then asks WideRow for source rows already blended across, and
 * hands them to PackRow when an output row is pure or to BlendRows when it mixes two. Values
 * between these steps carry each channel times 128 in a 16-bit lane, and are rounded down only at
 * the end.
 */
#include "platform/sdl/sdl_scaler.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int WeightOne = 128;  // the linear stage's weights are 7-bit

// SDL's nearest-neighbour source pixel for output pixel i (16-bit fixed
// point, sampled at the pixel's middle).
int NearestSource(int sourceLength, int outputLength, int i) {
    // With 2 source and 6 output pixels the step is 21845, about a third: i = 2 gives 54612, still
    // source 0, and i = 3 gives 76457, source 1.
    const std::uint64_t step = (static_cast<std::uint64_t>(sourceLength) << 16) / outputLength;
    return static_cast<int>((step / 2 + step * i) >> 16);
}

// An 8-bit channel value in its 16-bit lane of a widened pixel.
std::uint64_t Lane(int value, int shift) {
    // Doubling the shift turns a byte position into a lane position: shift 16 puts the value at
    // bit 32, which is lane 2.
    return static_cast<std::uint64_t>(value) << (2 * (shift & ~7));
}

}  // namespace

// Joins both stages into one tap per output pixel, without building the stretched picture. Three
// source pixels, prescale 2 and four output pixels give nearest = 0 0 1 1 2 2 and a step of 1.5,
// and so the taps (0, 0, 0), (0, 1, 96), (1, 2, 32) and (2, 2, 0). First and second never decrease
// along the list, which Affected and WideRow rely on.
std::vector<SharpScaler::Tap> SharpAxisTaps(int sourceLength, int prescale, int outputLength) {
    std::vector<SharpScaler::Tap> taps(std::max(0, outputLength));
    const int stretched = sourceLength * prescale;
    // An empty source leaves all taps at their default, source 0 with weight 0.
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
        // A position before the middle of the first pixel, as happens when enlarging, keeps index
        // 0 and weight 0.
        if (position >= 0) {
            index = static_cast<int>(position >> 16);
            weight = static_cast<int>(position >> 9) & (WeightOne - 1);
            // The last stretched pixel has no right neighbour; weight 0 keeps nearest[index + 1]
            // below from being read past the end.
            if (index > stretched - 2) index = stretched - 1, weight = 0;
        }
        SharpScaler::Tap& tap = taps[i];
        tap.first = nearest[index];
        tap.second = weight ? nearest[index + 1] : tap.first;
        // Two stretched pixels from the same source pixel blend to that pixel whatever the weight,
        // so the tap is marked pure and Draw can take its cheaper path.
        tap.weight = tap.second == tap.first ? 0 : weight;
    }
    return taps;
}

// Sizes every buffer for these dimensions, so a change of picture size, output size or pixel
// format needs a new call before the next Draw.
void SharpScaler::Configure(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight,
                            int prescale, int greenBits, Channels channels) {
    columns_ = SharpAxisTaps(pictureWidth, prescale, outputWidth);
    rows_ = SharpAxisTaps(pictureHeight, prescale, outputHeight);
    secondWeights_.assign(4 * columns_.size(), 0);
    for (std::size_t x = 0; x < columns_.size(); ++x)
        std::fill_n(secondWeights_.begin() + 4 * x, 4,
                    static_cast<std::uint16_t>(columns_[x].weight));
    // Each channel widens to 8 bits as SDL's scaling blit widens it: the
    // value times 255 over its largest value, rounded down.
    const int alphaShift = 48 - channels.redShift - channels.greenShift - channels.blueShift;
    const int greenMask = greenBits == 5 ? 31 : 63;
    // With 5 green bits only ten bits lie above blue; the mask drops the pixel's unused top bit,
    // which would otherwise index past the entries filled here.
    highMask_ = greenBits == 5 ? 0x3FF : 0x7FF;
    for (int high = 0; high <= highMask_; ++high) {  // red and green
        const int red = (high >> (greenBits == 5 ? 5 : 6)) & 31, green = high & greenMask;
        redGreen_[high] = Lane(red * 255 / 31, channels.redShift) |
                          Lane(green * 255 / greenMask, channels.greenShift) |
                          Lane(0xFF, alphaShift);
    }
    // Spread8 places its channels by these indices, so they must agree with the shifts used for
    // the tables.
    lanes_[0] = channels.redShift / 8;
    lanes_[1] = channels.greenShift / 8;
    lanes_[2] = channels.blueShift / 8;
    lanes_[3] = alphaShift / 8;
    for (int value = 0; value < 32; ++value)
        blue_[value] = Lane(value * 255 / 31, channels.blueShift);
    spread_.assign(std::max(pictureWidth, 1), 0);
    for (auto& row : wide_) row.assign(4 * static_cast<std::size_t>(std::max(outputWidth, 1)), 0);
}

// Both searches are binary and depend on the taps being in ascending order. With the taps (0, 0),
// (0, 1), (1, 2), (2, 2), a change in source column 1 alone gives output columns 1 to 3,
// exclusive: the blended neighbours are included on both sides.
PixelArea SharpScaler::Affected(const PixelArea& part) const {
    // Along each axis, the output pixels whose taps reach into [from, to).
    auto span = [](const std::vector<Tap>& taps, int from, int to, int* start, int* end) {
        *start =
            static_cast<int>(std::partition_point(taps.begin(), taps.end(),
                                                  [from](const Tap& t) {
                                                      return std::max(t.first, t.second) < from;
                                                  }) -
                             taps.begin());
        *end = static_cast<int>(std::partition_point(taps.begin(), taps.end(),
                                                     [to](const Tap& t) { return t.first < to; }) -
                                taps.begin());
    };
    PixelArea area;
    span(columns_, part.left, part.right, &area.left, &area.right);
    span(rows_, part.top, part.bottom, &area.top, &area.bottom);
    if (area.Empty()) return PixelArea{};
    return area;
}

#ifdef __SSE2__
namespace {

// value x 255 / largest, rounded down, for value <= largest (31 or 63): by
// a multiplication that keeps the high half and a shift, exact here.
__m128i Widen(__m128i value, int largest) {
    // The largest product, 63 x 255 = 16065, fits 16 bits. For 63, times 8323 keeps 2040 in the
    // high half, and the shift by 3 gives 255. The factors are slightly too large, which is
    // harmless only because value x 255 never comes close enough below a multiple of the divisor;
    // other factors or ranges need checking again.
    const __m128i scaled = _mm_mullo_epi16(value, _mm_set1_epi16(255));
    return largest == 31 ? _mm_srli_epi16(_mm_mulhi_epu16(scaled, _mm_set1_epi16(8457)), 2)
                         : _mm_srli_epi16(_mm_mulhi_epu16(scaled, _mm_set1_epi16(8323)), 3);
}

}  // namespace

// The lookup of the tables above for eight pixels at once, by arithmetic.
void SharpScaler::Spread8(const std::uint16_t* source, std::uint64_t* spread) const {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i five = _mm_set1_epi16(31);
    // The green width is read back from the mask, so Configure alone decides the format.
    const int greenLargest = highMask_ == 0x3FF ? 31 : 63;
    const int redShift = greenLargest == 31 ? 10 : 11;
    __m128i lanes[4];
    lanes[lanes_[0]] = Widen(_mm_and_si128(_mm_srli_epi16(pixels, redShift), five), 31);
    lanes[lanes_[1]] = Widen(
        _mm_and_si128(_mm_srli_epi16(pixels, 5), _mm_set1_epi16(static_cast<short>(greenLargest))),
        greenLargest);
    lanes[lanes_[2]] = Widen(_mm_and_si128(pixels, five), 31);
    lanes[lanes_[3]] = _mm_set1_epi16(0xFF);
    // From here the four channel registers are transposed: pairing lanes, then pairs, yields whole
    // pixels of four lanes, two to a register and in source order.
    const __m128i low01 = _mm_unpacklo_epi16(lanes[0], lanes[1]);
    const __m128i low23 = _mm_unpacklo_epi16(lanes[2], lanes[3]);
    const __m128i high01 = _mm_unpackhi_epi16(lanes[0], lanes[1]);
    const __m128i high23 = _mm_unpackhi_epi16(lanes[2], lanes[3]);
    auto* out = reinterpret_cast<__m128i*>(spread);
    _mm_storeu_si128(out, _mm_unpacklo_epi32(low01, low23));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(low01, low23));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(high01, high23));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi32(high01, high23));
}
#endif

// Returns the blended row with column left at element 0. The cache is keyed by row alone, so left
// and right must stay the same until Draw clears it, and the range must not be empty. The pointer
// holds until its slot is refilled.
const std::uint16_t* SharpScaler::WideRow(const std::uint16_t* picture, int picturePitch, int row,
                                          int left, int right) {
    for (int slot = 0; slot < 2; ++slot) {
        if (wideRow_[slot] == row) {
            // A hit makes the other slot the next to be replaced. With rows 4 and 5 held, asking
            // for 5 and then 6 overwrites row 4, and the pointer to row 5 stays good.
            nextWide_ = 1 - slot;
            return wide_[slot].data();
        }
    }
    const int slot = nextWide_;
    nextWide_ = 1 - slot;
    wideRow_[slot] = row;
    // As the taps ascend, the two end columns bound every source pixel needed, and only those are
    // widened.
    const int sourceLeft = columns_[left].first;
    const int sourceRight = std::max(columns_[right - 1].first, columns_[right - 1].second) + 1;
    const std::uint16_t* source = picture + static_cast<std::ptrdiff_t>(row) * picturePitch;
    // Locals, so that the compiler need not fear the stores change them.
    std::uint64_t* spread = spread_.data() - sourceLeft;
    const std::uint64_t* redGreen = redGreen_;
    const std::uint64_t* blue = blue_;
    const int highMask = highMask_;
    int x = sourceLeft;
#ifdef __SSE2__
    for (; x + 8 <= sourceRight; x += 8) Spread8(source + x, spread + x);
#endif
    for (; x < sourceRight; ++x) {
        const int pixel = source[x];
        spread[x] = redGreen[(pixel >> 5) & highMask] | blue[pixel & 31];
    }
    std::uint16_t* wide = wide_[slot].data();
    const Tap* taps = columns_.data();
    x = left;
#ifdef __SSE2__
    // Two output pixels at a time: eight lanes times their weights.
    const std::uint16_t* weights = secondWeights_.data();
    const __m128i one = _mm_set1_epi16(WeightOne);
    // Weights are indexed by the absolute output column, but the result by its distance from left.
    for (; x + 2 <= right; x += 2) {
        const Tap a = taps[x], b = taps[x + 1];
        const __m128i firsts =
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(spread + a.first)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(spread + b.first)));
        const __m128i seconds = _mm_unpacklo_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(spread + a.second)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(spread + b.second)));
        const __m128i weight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * x));
        const __m128i blended = _mm_add_epi16(_mm_mullo_epi16(firsts, _mm_sub_epi16(one, weight)),
                                              _mm_mullo_epi16(seconds, weight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + 4 * (x - left)), blended);
    }
#endif
    for (; x < right; ++x) {
        const Tap tap = taps[x];
        // 255 x 128 fits a lane: no carry into the next channel.
        const std::uint64_t first = spread[tap.first];
        // One 64-bit multiplication weighs all four channels. For 200 and 100 with weight 32, a
        // lane gets 200 x 96 + 100 x 32 = 22400, which is 175 x 128.
        const std::uint64_t blended =
            tap.weight ? first * (WeightOne - tap.weight) + spread[tap.second] * tap.weight
                       : first << 7;
        std::memcpy(wide + 4 * (x - left), &blended, sizeof blended);
    }
    return wide;
}

namespace {

// Dividing by 128 takes back the scale WideRow left in; the result is at most 255, so the
// saturating pack never clips.
void PackRow(const std::uint16_t* wide, int width, std::uint32_t* target) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(target);
    int i = 0;
#ifdef __SSE2__
    for (; i + 16 <= 4 * width; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i),
                         _mm_packus_epi16(_mm_srli_epi16(low, 7), _mm_srli_epi16(high, 7)));
    }
#endif
    for (; i < 4 * width; ++i) bytes[i] = static_cast<std::uint8_t>(wide[i] >> 7);
}

// (top x (128 - weight) + bottom x weight) / 128 / 128 as SDL rounds it
// (down, once), in 16-bit steps: the quotients by 128 and the remainders
// blend apart.
void BlendRows(const std::uint16_t* top, const std::uint16_t* bottom, int weight, int width,
               std::uint32_t* target) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(target);
    const std::uint16_t upper = static_cast<std::uint16_t>(WeightOne - weight);
    const std::uint16_t lower = static_cast<std::uint16_t>(weight);
    int i = 0;
#ifdef __SSE2__
    // The same sum, exact in 32 bits (both halves fit a signed lane):
    // each lane and its neighbour row times their weights, added in pairs.
    const __m128i weights = _mm_set1_epi32(upper | lower << 16);
    auto blend = [&](int at) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        // The shift by 14 removes both scales at once, 7 bits from the columns and 7 from the
        // rows.
        const __m128i low = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), weights), 14);
        const __m128i high = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), weights), 14);
        return _mm_packs_epi32(low, high);
    };
    for (; i + 16 <= 4 * width; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i),
                         _mm_packus_epi16(blend(i), blend(i + 8)));
#endif
    // For 22300 and 22400 at weight 64, whole is 174 x 64 + 175 x 64 = 22336 and parts is 28 x 64
    // = 1792; (22336 + 14) >> 7 gives 174. Rounding the two quotients separately would lose the
    // carry from the remainders.
    for (; i < 4 * width; ++i) {
        const std::uint16_t whole =
            static_cast<std::uint16_t>((top[i] >> 7) * upper + (bottom[i] >> 7) * lower);
        const std::uint16_t parts =
            static_cast<std::uint16_t>((top[i] & 127) * upper + (bottom[i] & 127) * lower);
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
    // The target belongs to the corner of wanted, so whatever was clipped at the left or top is
    // skipped here: a left of -3 moves it three pixels on.
    target += (area.top - wanted.top) * static_cast<std::ptrdiff_t>(targetPitch) +
              (area.left - wanted.left);
    wideRow_[0] = wideRow_[1] = -1;  // the picture may have changed since
    const int width = area.right - area.left;
    const std::uint32_t* pure = nullptr;  // the last pure row and its source
    int pureSource = -1;
    for (int y = area.top; y < area.bottom; ++y, target += targetPitch) {
        const Tap& tap = rows_[y];
        // Neighbouring output rows often come from one source row; the finished pixels are then
        // copied from the target itself.
        if (tap.weight == 0 && pure && pureSource == tap.first) {
            std::memcpy(target, pure, 4 * static_cast<std::size_t>(width));
        } else if (tap.weight == 0) {
            PackRow(WideRow(picture, picturePitch, tap.first, area.left, area.right), width,
                    target);
        } else {
            const std::uint16_t* top =
                WideRow(picture, picturePitch, tap.first, area.left, area.right);
            // This second call cannot replace the row top points to, as the first call turned
            // nextWide_ to the other slot.
            const std::uint16_t* bottom =
                WideRow(picture, picturePitch, tap.second, area.left, area.right);
            BlendRows(top, bottom, tap.weight, width, target);
        }
        if (tap.weight == 0) pure = target, pureSource = tap.first;
    }
}
