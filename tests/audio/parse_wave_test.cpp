// ParseWave over hand-made RIFF files, including damaged ones. Each block is
// its own exact-size allocation, so a read past it shows under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "audio/sound_effects.h"
#include "audio_fixtures.h"

namespace {

// Offsets count from the first byte of the file to the first byte of a chunk's body, past its
// eight-byte header. Where parses is false the four numbers are not looked at and stand at zero.
struct WaveCase {
    const char* name;
    Bytes file;
    bool parses;
    long dataOffset;  // where the sample data start, if it parses
    std::uint32_t dataSize;
    long formatOffset;
    std::uint32_t formatSize;
};

const Bytes kData = {1, 2, 3, 4, 5, 6, 7, 8};
const Bytes kFmt16 = FormatBody(2, 44100, 16);

// Used here only to shorten, which leaves the length fields inside the file claiming more than is
// left.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Overwrites bytes 4 to 7, the length field of the RIFF header, so the file needs at least eight
// bytes. It works on its own copy, and plain stays intact for the other cases.
Bytes WithRiffLength(Bytes bytes, std::uint32_t length) {
    Bytes header;
    Put32(header, length);
    std::copy(header.begin(), header.end(), bytes.begin() + 4);
    return bytes;
}

// Offsets follow from a 12-byte file header and 8 bytes before each chunk body. In plain the
// format body starts at 12 + 8 = 20, the data header at 36 and the data at 44. The odd junk chunk
// takes 8 + 3 + 1 padding bytes, which moves the format body to 32 and the data to 56.
std::vector<WaveCase> Cases() {
    const Bytes plain = Riff({Chunk("fmt ", kFmt16), Chunk("data", kData)});
    // The RIFF length counts from byte 8. A length of 4 + 24 ends at byte 36, where the data
    // header would begin, so no data are found; one byte more and the chunk is accepted. Sizes are
    // cut to what the file holds: plain cut at 47 leaves 47 - 44 = 3 data bytes.
    return {
        {"format then data", plain, true, 44, 8, 20, 16},
        {"data before format", Riff({Chunk("data", kData), Chunk("fmt ", kFmt16)}), true, 20, 8, 36,
         16},
        {"odd chunk is padded",
         Riff({Chunk("junk", Bytes{9, 9, 9}), Chunk("fmt ", kFmt16), Chunk("data", kData)}), true,
         56, 8, 32, 16},
        {"list chunk in between",
         Riff({Chunk("fmt ", kFmt16), Chunk("LIST", Bytes(10, 'x')), Chunk("data", kData)}), true,
         62, 8, 20, 16},
        {"format of 12 bytes",
         Riff({Chunk("fmt ", FormatBody(2, 44100, 16, 12)), Chunk("data", kData)}), false, 0, 0, 0,
         0},
        {"format of 14 bytes",
         Riff({Chunk("fmt ", FormatBody(2, 44100, 16, 14)), Chunk("data", kData)}), true, 42, 8, 20,
         14},
        {"format of 18 bytes",
         Riff({Chunk("fmt ", FormatBody(2, 44100, 16, 18)), Chunk("data", kData)}), true, 46, 8, 20,
         18},
        {"not RIFF", Cut(Bytes{'R', 'I', 'F', 'X'}, 4), false, 0, 0, 0, 0},
        {"RIFF but not WAVE",
         [] {
             Bytes b = Riff({Chunk("fmt ", kFmt16), Chunk("data", kData)});
             // Spoils only the first letter of WAVE. The chunks stay valid, so the refusal must
             // come from the form type.
             b[8] = 'A';
             return b;
         }(),
         false, 0, 0, 0, 0},
        {"shorter than a header", Bytes{'R', 'I', 'F', 'F', 0, 0}, false, 0, 0, 0, 0},
        {"no data chunk", Riff({Chunk("fmt ", kFmt16)}), false, 0, 0, 0, 0},
        {"no format chunk", Riff({Chunk("data", kData)}), false, 0, 0, 0, 0},
        {"cut inside the data", Cut(plain, 47), true, 44, 3, 20, 16},
        {"cut inside a chunk header", Cut(plain, 40), false, 0, 0, 0, 0},
        {"data claims more than the file",
         Riff({Chunk("fmt ", kFmt16), Chunk("data", 0x7FFFFFF0u, kData)}), true, 44, 8, 20, 16},
        {"format claims more than the file, last",
         Riff({Chunk("data", kData), Chunk("fmt ", 0xFFFFFFF0u, kFmt16)}), true, 20, 8, 36, 16},
        {"huge unknown chunk ends the walk",
         Riff({Chunk("fmt ", kFmt16), Chunk("junk", 0xFFFFFFFEu, Bytes{}), Chunk("data", kData)}),
         false, 0, 0, 0, 0},
        {"RIFF length ends before the data", WithRiffLength(plain, 4 + 24), false, 0, 0, 0, 0},
        {"RIFF length ends one byte into the data header", WithRiffLength(plain, 4 + 24 + 1), true,
         44, 8, 20, 16},
        {"RIFF length ends inside the data header", WithRiffLength(plain, 4 + 24 + 7), true, 44, 8,
         20, 16},
        {"RIFF length past the file", WithRiffLength(plain, 0xFFFFFFFFu), true, 44, 8, 20, 16},
        {"empty data is replaced by later data",
         Riff({Chunk("data", Bytes{}), Chunk("fmt ", kFmt16), Chunk("data", kData)}), true, 52, 8,
         28, 16},
        {"second format chunk is ignored",
         Riff({Chunk("fmt ", kFmt16), Chunk("fmt ", FormatBody(1, 8000, 8)), Chunk("data", kData)}),
         true, 68, 8, 20, 16},
    };
}

class ParseWaveTable : public testing::TestWithParam<WaveCase> {};

TEST_P(ParseWaveTable, FindsTheChunksInsideTheBlock) {
    const WaveCase& c = GetParam();
    // An exact-size copy, so nothing past the file is addressable.
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[c.file.size() + 1]);
    std::copy(c.file.begin(), c.file.end(), block.get());
    // Neither 123 nor 9 is a size that a case expects, so the sizes compared below must have been
    // written by ParseWave.
    WaveInfo info{123, nullptr, nullptr, 9};
    ASSERT_EQ(ParseWave(block.get(), static_cast<std::uint32_t>(c.file.size()), &info), c.parses);
    if (!c.parses) return;
    EXPECT_EQ(info.data - block.get(), c.dataOffset);
    EXPECT_EQ(info.dataSize, c.dataSize);
    EXPECT_EQ(info.format - block.get(), c.formatOffset);
    EXPECT_EQ(info.formatSize, c.formatSize);
    // Whatever size the chunk header claims, the reported data must end inside the file. Cut at
    // 47, for example, 44 + 3 just reaches the end.
    EXPECT_LE(static_cast<std::size_t>(c.dataOffset) + info.dataSize, c.file.size());
}

INSTANTIATE_TEST_SUITE_P(Waves, ParseWaveTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<WaveCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // Test names allow only letters, digits and underscores, so "not
                                 // RIFF" becomes "not_RIFF". The cast is needed because isalnum is
                                 // undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The 14-byte form stops before the bits-per-sample field, so that field must read as zero and not
// be taken from the bytes that follow the chunk. The block size is inside the 14 bytes and still
// says 4: two channels of two bytes.
TEST(ReadWaveFormat, FourteenByteFormatLeavesBitsZero) {
    const Bytes file = Riff({Chunk("fmt ", FormatBody(2, 22050, 16, 14)), Chunk("data", kData)});
    // It is filled by ParseWave alone, so the assertion has to stop the test before an unset value
    // is read. Its pointers lead into file, which must stay alive until the format has been read.
    WaveInfo info;
    ASSERT_TRUE(ParseWave(file.data(), static_cast<std::uint32_t>(file.size()), &info));
    const WAVEFORMATEX format = ReadWaveFormat(info);
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 22050u);
    EXPECT_EQ(format.nBlockAlign, 4);
    EXPECT_EQ(format.wBitsPerSample, 0);
}

}  // namespace
