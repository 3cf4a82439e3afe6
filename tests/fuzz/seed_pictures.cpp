// Small pictures of each kind for the picture targets' seeds.
#include "engine/files/fixtures.h"
#include "seeds.h"

using ByteVector = std::vector<std::uint8_t>;

void SeedPictures() {
    const ByteVector palette = TestPalette();
    // The 20 indices fill both 5 x 4 and 4 x 5 pixels, so a change of their number must keep both
    // products right.
    const ByteVector indices{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    Seed("pix", "stored.pix", PixFile(5, 4, indices, palette, true));
    Seed("pix", "runs.pix", PixFile(4, 5, indices, palette, false));
    // The packed bytes are two literals because a hex escape takes every hex digit that follows:
    // in one literal, "\x04abcd" would be a single escape.
    Seed("pix", "repeat.pix",
         PixFileWithPacked(64, 64,
                           "\xFF\x07\x85\x01\x04"
                           "abcd",
                           8, palette));
    Seed("pix", "screen-short-length.pix", PixFileWithPacked(320, 200, "\xFF\x09", 2, palette));
    // The length 6 is given because the second byte is zero; without it the string would end after
    // one byte.
    Seed("pix", "headerless.pix", std::string("\x04\x00\xFF\x03\x02\x01", 6) + ToBytes(palette));
    std::vector<std::uint16_t> pixels(12);
    // The largest value is 11 * 2731 = 30041, so none wraps in 16 bits and all twelve differ.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint16_t(i * 2731);
    Seed("bmp", "8bit.bmp",
         Bmp8File(3, 4, ByteVector(indices.begin(), indices.begin() + 12), palette));
    Seed("bmp", "16bit.bmp", Bmp16File(4, 3, pixels));
    // In PCX packing 0xC4 means a run of four, so 0x07 fills the first row of four and the
    // literals 1 to 4 fill the second.
    Seed("pcx", "small.pcx", PcxFile(0, 0, 3, 1, 4, "\xC4\x07\x01\x02\x03\x04", palette));
    Seed("pcx", "padded.pcx", PcxFile(0, 0, 2, 1, 4, "\x01\x02\x03\x00\xC2\x05\x06\x00", palette));
    // The same 18 bytes serve 2 x 3 and 3 x 2 pixels of three bytes each.
    const ByteVector rgb(2 * 3 * 3, 0x80);
    Seed("tga", "bottom-up.tga", TgaFile(2, 3, rgb, false));
    Seed("tga", "top-down.tga", TgaFile(3, 2, rgb, true));
    Seed("pi1", "degas.pi1", Pi1File({0x000, 0x777, 0x700, 0x070, 0x007}, std::string(64, '\x5A')));
    Seed("pic", "short.pic", std::string(2048, '\x33') + ToBytes(palette));
    // The last argument goes with the bytes per pixel of the data: 3 here, then 1 for grey and 4
    // for CMYK.
    Seed("jpeg", "rgb.jpg", JpegFile(8, 8, ByteVector(8 * 8 * 3, 200), 3));
    Seed("jpeg", "grey.jpg", JpegFile(16, 8, ByteVector(16 * 8, 90), 1));
    Seed("jpeg", "cmyk.jpg", JpegFile(8, 8, ByteVector(8 * 8 * 4, 50), 4));
    Seed("jpeg", "progressive.jpg", RepeatedRowJpegFile(24, 16, 0));
}
