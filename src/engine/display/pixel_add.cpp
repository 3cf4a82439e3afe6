#include "engine/display/pixel_add.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)

// One channel of eight pixels: moved to the top of its 16-bit lane, where an
// unsigned saturating add clips it at its maximum, then moved back.
template <int Up, int Width>
inline __m128i AddChannel(__m128i target, __m128i sprite) {
    // Keeps this channel alone at the top of the lane: 0xF800 for a width of 5, 0xFC00 for 6. Bits
    // left over from lower channels would otherwise carry into the sum.
    const __m128i top = _mm_set1_epi16(static_cast<short>((0xFFFF << (16 - Width)) & 0xFFFF));
    const __m128i a = _mm_and_si128(_mm_slli_epi16(target, Up), top);
    const __m128i b = _mm_and_si128(_mm_slli_epi16(sprite, Up), top);
    // A clipped sum is 0xFFFF, so it is masked again before its low bits can reach the channel
    // below. In blue, 20 + 15 is 0xA000 + 0x7800, which clips to 0xFFFF, masks to 0xF800 and
    // shifts back to 31.
    return _mm_srli_epi16(_mm_and_si128(_mm_adds_epu16(a, b), top), Up);
}

// Eight source pixels picked straight into a register (a buffer in memory
// would stall the wide load that follows its narrow stores).
inline __m128i Pick(const std::uint16_t* source, std::int32_t at, std::int32_t step) {
    return _mm_setr_epi16(static_cast<short>(source[at >> 8]),
                          static_cast<short>(source[(at + step) >> 8]),
                          static_cast<short>(source[(at + 2 * step) >> 8]),
                          static_cast<short>(source[(at + 3 * step) >> 8]),
                          static_cast<short>(source[(at + 4 * step) >> 8]),
                          static_cast<short>(source[(at + 5 * step) >> 8]),
                          static_cast<short>(source[(at + 6 * step) >> 8]),
                          static_cast<short>(source[(at + 7 * step) >> 8]));
}

// Blue in bits 0-4, green above it, red above green; bit 15 unused in RGB555.
// Returns the pixels done, a multiple of eight.
template <int GreenBits>
std::int32_t AddEights(std::uint16_t* target, const std::uint16_t* source, std::int32_t start,
                       std::int32_t step, std::int32_t count) {
    constexpr int kRedUp = 16 - 10 - GreenBits, kGreenUp = 16 - 5 - GreenBits, kBlueUp = 11;
    std::int32_t i = 0;
    for (; i + 8 <= count; i += 8, start += 8 * step) {
        auto* out = reinterpret_cast<__m128i*>(target + i);
        const __m128i t = _mm_loadu_si128(out);
        const __m128i s = Pick(source, start, step);
        const __m128i sum = _mm_or_si128(
            _mm_or_si128(AddChannel<kRedUp, 5>(t, s), AddChannel<kGreenUp, GreenBits>(t, s)),
            AddChannel<kBlueUp, 5>(t, s));
        const __m128i transparent = _mm_cmpeq_epi16(s, _mm_setzero_si128());
        _mm_storeu_si128(
            out, _mm_or_si128(_mm_and_si128(transparent, t), _mm_andnot_si128(transparent, sum)));
    }
    return i;
}

#endif

}  // namespace

std::uint16_t AddPixels(std::uint16_t target, std::uint16_t sprite, int greenBits) {
    // In 32 bits a carry out of red is not lost, so the comparison can clip it: in RGB565, 0xA000
    // + 0x7800 = 0x11800 becomes 0xF800.
    const std::uint32_t t = target, s = sprite;
    const std::uint32_t red = greenBits == 6 ? 0xF800 : 0x7C00;
    const std::uint32_t green = greenBits == 6 ? 0x07E0 : 0x03E0;
    const std::uint32_t blue = 0x001F;
    return static_cast<std::uint16_t>(std::min((t & red) + (s & red), red) +
                                      std::min((t & green) + (s & green), green) +
                                      std::min((t & blue) + (s & blue), blue));
}

void AddScaledRowScalar(std::uint16_t* target, const std::uint16_t* source, std::int32_t start,
                        std::int32_t step, std::int32_t count, int greenBits) {
    for (std::int32_t i = 0; i < count; ++i, start += step) {
        const std::uint16_t s = source[start >> 8];
        if (s != 0) target[i] = AddPixels(target[i], s, greenBits);
    }
}

void AddScaledRow(std::uint16_t* target, const std::uint16_t* source, std::int32_t start,
                  std::int32_t step, std::int32_t count, int greenBits) {
    std::int32_t done = 0;
#if defined(__SSE2__)
    done = greenBits == 6 ? AddEights<6>(target, source, start, step, count)
                          : AddEights<5>(target, source, start, step, count);
#endif
    // Of 19 pixels, 16 are done above and the last 3 begin at start + 16 * step.
    AddScaledRowScalar(target + done, source, start + done * step, step, count - done, greenBits);
}
