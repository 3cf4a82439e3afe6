// The test's own screendump reader: it must read what it is given exactly
// and turn down anything else rather than read past the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screen_dump.h"

namespace {

// Stores the low byte first, as BMP fields need, into bytes that must already exist: 0x1234
// becomes 34 12.
void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// A 3 x 2 dump: rows padded to 8 bytes, bottom row first.
std::string SmallDump() {
    // Filled with zeros, so the compression field at 30 and the two padding bytes after each row's
    // three pixels need no writes of their own.
    std::string bytes(54 + 2 * 8, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, 3);
    Put32(bytes, 22, 2);
    Put16(bytes, 26, 1);
    Put16(bytes, 28, 16);
    const std::uint16_t bottom[3] = {0x001F, 0x03E0, 0x7C00}, top[3] = {0x7FFF, 0x0000, 0x1234};
    for (int x = 0; x < 3; ++x) {
        // The bottom row starts right after the 54 header bytes, the top row 8 bytes later at 62.
        Put16(bytes, 54 + 2 * x, bottom[x]);
        Put16(bytes, 62 + 2 * x, top[x]);
    }
    return bytes;
}

// 0x1234 has two different bytes, so a reader that swapped them would give 0x3412 and fail.
TEST(BmpDumpReader, ReadsRowsBottomUpIntoTopFirstPixels) {
    Screen screen;
    std::string error;
    ASSERT_TRUE(ParseBmpDump(SmallDump(), &screen, &error)) << error;
    ASSERT_EQ(screen.width, 3);
    ASSERT_EQ(screen.height, 2);
    EXPECT_EQ(screen.At(0, 0), 0x7FFF);
    EXPECT_EQ(screen.At(2, 0), 0x1234);
    EXPECT_EQ(screen.At(0, 1), 0x001F);
    EXPECT_EQ(screen.At(2, 1), 0x7C00);
}

TEST(BmpDumpReader, TurnsDownDamagedDumps) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool wide;
        std::size_t keep;  // bytes kept; 0 keeps all
    };
    // Height 3 needs 24 bytes of pixels where only 16 follow the header; 0xFFFFFFFF is -1 once
    // read as signed.
    const Case cases[] = {
        {"wrong magic", 0, 'X', false, 0},
        {"24 bits", 28, 24, false, 0},
        {"compressed", 30, 3, true, 0},
        {"height past the end", 22, 3, true, 0},
        {"negative width", 18, 0xFFFFFFFF, true, 0},
        {"offset past the end", 10, 1000, true, 0},
        {"truncated pixels", 0, 'B', false, 60},
        {"truncated header", 0, 'B', false, 20},
    };
    for (const Case& c : cases) {
        std::string bytes = SmallDump();
        // A 16-bit write at 0 also covers the second magic byte, so 'M' is put back there: 'X'
        // gives "XM", while 'B' rewrites "BM" unchanged and leaves the cut as the only damage.
        if (c.wide)
            Put32(bytes, c.at, c.value);
        else
            Put16(bytes, c.at, c.value | (c.at == 0 ? 'M' << 8 : 0));
        // Cut after patching: 60 bytes keep 6 of the pixels' 16, and 20 end inside the header.
        if (c.keep) bytes.resize(c.keep);
        Screen screen;
        std::string error;
        EXPECT_FALSE(ParseBmpDump(bytes, &screen, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
