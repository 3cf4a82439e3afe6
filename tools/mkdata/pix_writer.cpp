/*
 * Turns an indexed picture into the bytes of a PIX file. EncodePix checks the size, lets PackRuns
 * shorten the indices, falls back to the raw indices if that gains nothing, and then puts header,
 * length, data and palette together in that order.
 */
#include "pix_writer.h"

#include <stdexcept>

namespace {

// The largest count a control byte can hold: 128 + 127 = 255 for a run, 127 for literals. Longer
// runs are split, so 200 equal bytes become runs of 127 and 73.
constexpr std::size_t MaxRun = 127;

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::size_t RunLength(const std::vector<std::uint8_t>& data, std::size_t at) {
    std::size_t n = 1;
    while (at + n < data.size() && n < MaxRun && data[at + n] == data[at]) ++n;
    return n;
}

}  // namespace

// For example 5 5 5 7 8 becomes 131 5 2 7 8: a run of three, then two literals. Empty input gives
// empty output.
std::vector<std::uint8_t> PackRuns(const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    while (at < indices.size()) {
        const std::size_t run = RunLength(indices, at);
        if (run >= 3) {  // a run of 3 or more costs 2 bytes
            out.push_back(static_cast<std::uint8_t>(128 + run));
            out.push_back(indices[at]);
            at += run;
            continue;
        }
        // Literals up to the next run worth packing.
        std::size_t end = at;
        while (end < indices.size() && end - at < MaxRun && RunLength(indices, end) < 3) ++end;
        out.push_back(static_cast<std::uint8_t>(end - at));
        out.insert(out.end(), indices.begin() + static_cast<long>(at),
                   indices.begin() + static_cast<long>(end));
        at = end;
    }
    return out;
}

std::vector<std::uint8_t> EncodePix(const IndexedPicture& picture) {
    const int w = picture.width, h = picture.height;
    if (w < 1 || h < 1 || w > 32767 || h > 32767)
        throw std::invalid_argument("PIX pictures are 1 to 32767 pixels wide and high");
    const std::size_t area = static_cast<std::size_t>(w) * h;
    if (picture.indices.size() != area)
        throw std::invalid_argument("PIX picture data do not match its size");

    std::vector<std::uint8_t> data = PackRuns(picture.indices);
    // Equal length must also fall back, since a length of exactly width x height marks unpacked
    // data.
    if (data.size() >= area) data = picture.indices;  // stored as they are
    // This one size has a two-byte length field; its data are at most 64000 bytes, so they fit.
    const bool shortLength = w == 320 && h == 200;
    if (data.size() > (shortLength ? 0xFFFFu : 0xFFFFFFFFu))
        throw std::invalid_argument("PIX data too long");

    std::vector<std::uint8_t> out = {'P', 'I', 'X', 2, 11};
    PutLittleEndian(out, static_cast<std::uint32_t>(w), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(h), 2);
    out.push_back(0);  // 8-bit palette indices
    out.push_back(1);
    PutLittleEndian(out, static_cast<std::uint32_t>(data.size()), shortLength ? 2 : 4);
    out.insert(out.end(), data.begin(), data.end());
    // Keeps the low six bits without scaling or clamping, so 64 would become 0; palette values
    // must already be 0 to 63.
    for (std::uint8_t v : picture.palette) out.push_back(v & 63);
    return out;
}
