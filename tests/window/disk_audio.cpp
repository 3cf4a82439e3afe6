/*
 * Measures stretches of a raw sound file that may still be growing. Both measures take their
 * samples from SamplesBetween, which trims the range to whole frames and pools the two channels.
 * An empty result becomes -1, so missing output can't pass for silence, which measures 0.
 */
#include "disk_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace {

constexpr long kFrameBytes = 4;  // two channels of 16 bits

// The whole frames between the offsets.
std::vector<std::int16_t> SamplesBetween(const std::string& path, long begin, long end) {
    // Offsets 6 and 15 become 4 and 12, which is two frames or four samples.
    begin = begin / kFrameBytes * kFrameBytes;
    end = end / kFrameBytes * kFrameBytes;
    if (begin < 0 || end <= begin) return {};
    std::ifstream in(path, std::ios::binary);
    in.seekg(begin);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end - begin));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes arrive when the file ends before the range does, and none when it can't be
    // opened; a partial last frame is dropped.
    const std::size_t got = static_cast<std::size_t>(in.gcount()) / kFrameBytes * kFrameBytes;
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i + 1 < got; i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
    return samples;
}

}  // namespace

double RmsBetween(const std::string& path, long begin, long end) {
    const std::vector<std::int16_t> samples = SamplesBetween(path, begin, end);
    if (samples.empty()) return -1;
    double sum = 0;
    for (const double sample : samples) sum += sample * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

double ShareOfTwoCommonestLevels(const std::string& path, long begin, long end) {
    const std::vector<std::int16_t> samples = SamplesBetween(path, begin, end);
    if (samples.empty()) return -1;
    std::map<int, std::size_t> counts;
    for (const int sample : samples) ++counts[std::abs(sample)];
    std::vector<std::size_t> sorted;
    for (const auto& [level, count] : counts) sorted.push_back(count);
    std::sort(sorted.rbegin(), sorted.rend());
    // Samples 0, 5000, 0, -5000 give two levels counted twice each, so the share is 1.
    const std::size_t top = sorted[0] + (sorted.size() > 1 ? sorted[1] : 0);
    return static_cast<double>(top) / static_cast<double>(samples.size());
}
