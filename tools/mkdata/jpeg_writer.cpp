/*
 * Compresses an image to JPEG bytes in memory with libjpeg, converting one row at a time from
 * float to 8-bit RGB. Fatal libjpeg errors become exceptions in FailOnError, and EncodeJpeg then
 * releases the compressor and the buffer before passing them on. The caller gets a vector of its
 * own.
 */
#include "jpeg_writer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// libjpeg requires that error_exit does not return, and its default ends the process; the throw
// hands control to EncodeJpeg's catch instead.
void FailOnError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(message);
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    errors.error_exit = FailOnError;
    jpeg_create_compress(&info);
    // Null and 0 make jpeg_mem_dest allocate the buffer with malloc, hence std::free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
    try {
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = static_cast<JDIMENSION>(image.width);
        info.image_height = static_cast<JDIMENSION>(image.height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        info.optimize_coding = TRUE;
        jpeg_start_compress(&info, TRUE);
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        while (info.next_scanline < info.image_height) {
            const int y = static_cast<int>(info.next_scanline);
            for (int x = 0; x < image.width; ++x) {
                const Rgb& p = image.At(x, y);
                row[3 * x] = ToByte(p.r);
                row[3 * x + 1] = ToByte(p.g);
                row[3 * x + 2] = ToByte(p.b);
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
    } catch (...) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw;
    }
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}
