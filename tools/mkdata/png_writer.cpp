/*
 * Writes an Image as a PNG file through libpng. WritePng packs the pixels into bytes, opens the
 * file and closes it again, while Encode owns the libpng structures and frees them on each way
 * out. libpng reports errors by jumping back to the setjmp in Encode, which turns them into a
 * false result.
 */
#include "png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

namespace {

bool Encode(std::FILE* file, png_uint_32 width, png_uint_32 height, bool withAlpha,
            std::vector<png_byte>& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Also reached when only the info structure could not be created, so the write structure
        // still has to be freed.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Must come before the other libpng calls that can fail, as they jump back here. png and info
    // are not changed after this point, so they are still valid for the clean-up.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, &bytes[y * stride]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const Image& image, const Plane* alpha) {
    // A plane of another size is dropped, not reported: the picture is then written as plain RGB.
    if (alpha && (alpha->width != image.width || alpha->height != image.height)) alpha = nullptr;
    // Packed before libpng runs, so nothing changes between its setjmp and a longjmp.
    std::vector<png_byte> bytes = PackBytes(image, alpha);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && Encode(file, static_cast<png_uint_32>(image.width),
                             static_cast<png_uint_32>(image.height), alpha != nullptr, bytes);
    // Buffered data may reach the disk only on closing, so a full disk can first show up here.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    return ok;
}
