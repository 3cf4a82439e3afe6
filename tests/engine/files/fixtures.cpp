/*
 * Builds picture files in memory, field by field, and returns them by value, so the functions
 * share no state and can be called in any order. The simple formats are put together by hand on
 * top of the little-endian Put16 and Put32. JPEGs all go through EncodeJpeg, which asks a callback
 * for each row, so that large pictures never have to exist as a whole. The last two functions
 * patch a finished JPEG to make it claim more than it holds. Sizes are mostly not checked against
 * the data, which lets tests write files that contradict themselves.
 */
#include "fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jpeglib.h>

// Low byte first, so 0x1234 becomes 34 12. Higher bits are dropped silently.
void Put16(Bytes& out, unsigned value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

Bytes ToBytes(const std::vector<std::uint8_t>& data) { return Bytes(data.begin(), data.end()); }

std::vector<std::uint8_t> TestPalette() {
    std::vector<std::uint8_t> palette(768);
    // Entry 10 is (10, 6, 2). The pattern repeats after 64 entries, so indices 64 apart have the
    // same colour and a test cannot tell them apart by it.
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = std::uint8_t(i % 64);
        palette[3 * i + 1] = std::uint8_t((i * 7) % 64);
        palette[3 * i + 2] = std::uint8_t((i * 13) % 64);
    }
    return palette;
}

// The length is written as given and never compared with the packed block, so a caller can claim
// too much or too little.
Bytes PixFileWithPacked(int width, int height, const Bytes& packed, std::uint32_t length,
                        const std::vector<std::uint8_t>& palette) {
    Bytes out = "PIX";
    out.push_back(2);
    out.push_back(11);
    Put16(out, unsigned(width));
    Put16(out, unsigned(height));
    out.push_back(0);
    out.push_back(1);
    // The length field has two bytes for a 320 x 200 picture and four for other sizes. In the
    // short form a length above 65535 loses its upper half; the 64000 bytes of a stored picture
    // still fit.
    if (width == 320 && height == 200)
        Put16(out, length);
    else
        Put32(out, length);
    return out + packed + ToBytes(palette);
}

Bytes PixFile(int width, int height, const std::vector<std::uint8_t>& indices,
              const std::vector<std::uint8_t>& palette, bool stored) {
    Bytes packed;
    if (stored) {
        packed = ToBytes(indices);
    } else {
        // Each group is a count from 1 to 127 followed by that many indices. 300 indices become
        // groups of 127, 127 and 46, which makes 303 bytes.
        for (std::size_t at = 0; at < indices.size();) {
            std::size_t count = std::min<std::size_t>(127, indices.size() - at);
            packed.push_back(char(count));
            packed.append(indices.begin() + long(at), indices.begin() + long(at + count));
            at += count;
        }
    }
    return PixFileWithPacked(width, height, packed, std::uint32_t(packed.size()), palette);
}

namespace {

// Writes the 14-byte file header and the 40-byte info header, hence 54. The height is positive,
// which means bottom-up rows, so callers must append the last row first.
Bytes BmpHeaders(int width, int height, int bits, std::uint32_t tableBytes,
                 std::uint32_t dataBytes) {
    Bytes out = "BM";
    Put32(out, 54 + tableBytes + dataBytes);
    Put32(out, 0);
    Put32(out, 54 + tableBytes);
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);
    Put16(out, unsigned(bits));
    // These 24 zero bytes include the compression field, where 0 means uncompressed; 16-bit pixels
    // are then RGB555.
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    return out;
}

}  // namespace

Bytes Bmp8File(int width, int height, const std::vector<std::uint8_t>& indices,
               const std::vector<std::uint8_t>& bgrTable) {
    // Rows are padded to a multiple of four bytes: a width of 5 gives a stride of 8. The padding
    // is 0xEE and not zero, so a reader that takes it for pixels gives itself away.
    int stride = (width + 3) & ~3;
    Bytes data;
    for (int y = height - 1; y >= 0; --y) {
        data.append(indices.begin() + long(y) * width, indices.begin() + long(y + 1) * width);
        data.append(std::size_t(stride - width), char(0xEE));
    }
    Bytes table;
    // The table must hold 768 bytes. Each entry grows to four bytes in the file, hence the 1024
    // passed to BmpHeaders.
    for (int i = 0; i < 256; ++i) {
        table.push_back(char(bgrTable[3 * i]));
        table.push_back(char(bgrTable[3 * i + 1]));
        table.push_back(char(bgrTable[3 * i + 2]));
        table.push_back(0);
    }
    return BmpHeaders(width, height, 8, 1024, std::uint32_t(data.size())) + table + data;
}

Bytes Bmp16File(int width, int height, const std::vector<std::uint16_t>& pixels) {
    // Three pixels take 6 bytes and are padded to 8.
    int stride = (width * 2 + 3) & ~3;
    Bytes data;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) Put16(data, pixels[std::size_t(y) * width + x]);
        data.append(std::size_t(stride - width * 2), char(0xEE));
    }
    return BmpHeaders(width, height, 16, 0, std::uint32_t(data.size())) + data;
}

// The corner coordinates are inclusive, so a picture from 0 to 319 is 320 wide. The data go in
// unchanged and must already be run-length coded by the caller. Another mark than 12 spoils the
// sign that a palette follows.
Bytes PcxFile(int xmin, int ymin, int xmax, int ymax, int bytesPerLine, const Bytes& data,
              const std::vector<std::uint8_t>& palette8, std::uint8_t mark) {
    Bytes out(128, '\0');
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    auto put = [&](int at, int value) {
        out[at] = char(value & 0xFF);
        out[at + 1] = char((value >> 8) & 0xFF);
    };
    put(4, xmin);
    put(6, ymin);
    put(8, xmax);
    put(10, ymax);
    out[65] = 1;
    put(66, bytesPerLine);
    out += data;
    out.push_back(char(mark));
    return out + ToBytes(palette8);
}

// The flag changes only the descriptor byte and never the order of the pixels, so the same triples
// describe a picture upside down with the other value.
Bytes TgaFile(int width, int height, const std::vector<std::uint8_t>& rgb, bool topDown) {
    Bytes out(18, '\0');
    out[2] = 2;
    out[12] = char(width & 0xFF);
    out[13] = char(width >> 8);
    out[14] = char(height & 0xFF);
    out[15] = char(height >> 8);
    out[16] = 24;
    out[17] = topDown ? 0x20 : 0;
    // Adding 2 to i, not subtracting it from the unsigned size, keeps the loop right for an empty
    // list. An incomplete last triple is dropped.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        out.push_back(char(rgb[i + 2]));
        out.push_back(char(rgb[i + 1]));
        out.push_back(char(rgb[i]));
    }
    return out;
}

Bytes Pi1File(const std::vector<std::uint16_t>& paletteWords, const Bytes& screen) {
    Bytes out;
    out.push_back(0);
    out.push_back(0);
    // These words are big-endian, unlike what Put16 writes. Missing palette words become 0.
    for (int i = 0; i < 16; ++i) {
        unsigned word = i < int(paletteWords.size()) ? paletteWords[i] : 0;
        out.push_back(char(word >> 8));
        out.push_back(char(word & 0xFF));
    }
    Bytes data = screen;
    // Pads short data with zeros and cuts long data, so the file always has 2 + 32 + 32000 = 32034
    // bytes.
    data.resize(32000, '\0');
    return out + data;
}

namespace {

using EncoderSetup = std::function<void(jpeg_compress_struct&)>;
using RowSource = std::function<const std::uint8_t*(JDIMENSION row)>;

// Encodes the rows with libjpeg; setup changes the library's defaults
// (for the quality given) before the encoding starts.
Bytes EncodeJpeg(int width, int height, int components, int quality, const EncoderSetup& setup,
                 const RowSource& rowAt) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    // The standard handler ends the process on an error, so a setup that libjpeg rejects stops the
    // whole test program.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    // With a null pointer and size 0 the library allocates the buffer itself and enlarges it as
    // needed; it belongs to the caller, who frees it below.
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &memory, &size);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = components;
    // Must be set before jpeg_set_defaults, which derives the colour space of the file from it.
    encoder.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    // Runs after the defaults and the quality, which would otherwise overwrite its changes.
    if (setup) setup(encoder);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW pointer = const_cast<JSAMPROW>(rowAt(encoder.next_scanline));
        jpeg_write_scanlines(&encoder, &pointer, 1);
    }
    jpeg_finish_compress(&encoder);
    // The size is final only after jpeg_finish_compress, and the bytes have to be copied before
    // the buffer is freed.
    Bytes out(reinterpret_cast<char*>(memory), size);
    jpeg_destroy_compress(&encoder);
    std::free(memory);
    return out;
}

// The fields left at zero mean that each coefficient is sent at full precision in one go.
jpeg_scan_info Scan(std::initializer_list<int> components, int first, int last) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = int(components.size());
    int i = 0;
    for (int component : components) scan.component_index[i++] = component;
    scan.Ss = first;
    scan.Se = last;
    return scan;
}

}  // namespace

Bytes JpegFile(int width, int height, const std::vector<std::uint8_t>& samples, int components) {
    return EncodeJpeg(width, height, components, 100, nullptr, [&](JDIMENSION row) {
        return samples.data() + std::size_t(row) * width * components;
    });
}

Bytes RepeatedRowJpegFile(int width, int height, int scans, bool flat) {
    std::vector<std::uint8_t> row(std::size_t(width) * 3, 128);
    if (!flat)
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::uint8_t(i * 7);
    // The DC of all components, then single coefficients of one component after another.
    std::vector<jpeg_scan_info> script = {Scan({0, 1, 2}, 0, 0)};
    // Scan i = 1 carries coefficient 1 of component 0, i = 64 coefficient 1 of component 1, and i
    // = 189 coefficient 63 of component 2. With the DC scan that makes 190; after that the
    // coefficients would start over.
    for (int i = 1; i < scans; ++i)
        script.push_back(Scan({(i - 1) / 63 % 3}, 1 + (i - 1) % 63, 1 + (i - 1) % 63));
    if (scans == 0)
        script = {Scan({0, 1, 2}, 0, 0), Scan({0}, 1, 63), Scan({1}, 1, 63), Scan({2}, 1, 63)};
    auto setup = [&](jpeg_compress_struct& encoder) {
        encoder.optimize_coding = TRUE;  // flat pictures then take a bit or two a block
        // Without a script the encoder writes a sequential file.
        if (scans == 1) return;
        // The encoder keeps only the pointer, so the script must live until EncodeJpeg returns.
        encoder.scan_info = script.data();
        encoder.num_scans = int(script.size());
    };
    return EncodeJpeg(width, height, 3, 75, setup, [&](JDIMENSION) { return row.data(); });
}

Bytes LargeQuadrantsJpegFile(int width, int height, bool progressive) {
    const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<std::uint8_t> rows[2];
    // Only two different rows exist, one for each half of the picture; the callback below picks
    // between them by row number.
    for (int half = 0; half < 2; ++half)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* colour = colours[2 * half + (x >= width / 2)];
            rows[half].insert(rows[half].end(), colour, colour + 3);
        }
    auto setup = [&](jpeg_compress_struct& encoder) {
        encoder.optimize_coding = TRUE;
        // Switches off the default halving of the colour components.
        for (int i = 0; i < 3; ++i)
            encoder.comp_info[i].h_samp_factor = encoder.comp_info[i].v_samp_factor = 1;
        if (progressive) jpeg_simple_progression(&encoder);
    };
    return EncodeJpeg(width, height, 3, 90, setup,
                      [&](JDIMENSION row) { return rows[row >= JDIMENSION(height / 2)].data(); });
}

// After the marker come two length bytes and one precision byte, then the height and only then the
// width. A height of 8192 is written as 20 00. Without a frame header the file is returned
// unchanged.
Bytes JpegWithFrameSize(Bytes jpeg, int width, int height) {
    std::size_t frame = jpeg.find("\xFF\xC2");
    if (frame == Bytes::npos) frame = jpeg.find("\xFF\xC0");
    if (frame == Bytes::npos || frame + 9 > jpeg.size()) return jpeg;
    jpeg[frame + 5] = char(height >> 8), jpeg[frame + 6] = char(height);
    jpeg[frame + 7] = char(width >> 8), jpeg[frame + 8] = char(width);
    return jpeg;
}

Bytes JpegWithLastScanRepeated(const Bytes& jpeg, int times) {
    std::size_t last = jpeg.rfind("\xFF\xDA");
    if (last == Bytes::npos || jpeg.size() < last + 2) return jpeg;
    // The copy runs from the last scan marker up to the two-byte end marker, which is put back
    // once after the repeats. The Huffman tables stand before the scan marker and stay in force,
    // so they need no copy.
    Bytes scan = jpeg.substr(last, jpeg.size() - 2 - last);
    Bytes out = jpeg.substr(0, jpeg.size() - 2);
    for (int i = 0; i < times; ++i) out += scan;
    return out + "\xFF\xD9";
}
