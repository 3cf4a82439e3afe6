#include "engine/files/jpeg_loader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/cover_scaling.h"
#include "engine/files/file_locator.h"
#include "engine/files/jpeg_bounds.h"
#include "engine/files/jpeg_library.h"
#include "engine/files/picture_notices.h"
#include "engine/files/picture_source.h"
#include "engine/files/pixels.h"

namespace {

// The standard error manager would end the process; this one returns to the
// loader, which then fails like a missing file.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// One decoding at a time: the decoder and what it holds are process-wide,
// so that a long jump back to the loader finds everything to release.
struct JpegLoad {
    jpeg_decompress_struct decoder{};
    JpegErrorManager errors{};
    const JpegLibrary* library = nullptr;  // loaded while a decoder exists
    bool decoderActive = false;
    std::FILE* stream = nullptr;
    const char* name = nullptr;  // the file being loaded (null: a stream)
    IDirectDrawSurface* createdSurface = nullptr;
    IDirectDrawSurface* lockedSurface = nullptr;
    void* lockedPixels = nullptr;
    // Set while a picture is loaded to cover a surface of this size (else zero).
    std::int32_t coverWidth = 0, coverHeight = 0;
    CoverPlan coverPlan{};
    CoverScaler scaler{};
};

JpegLoad Jpeg;

[[noreturn]] void ReturnToLoader(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(decoder->err)->jump, 1);
}

void KeepQuiet(j_common_ptr) {}

void EndJpegDecoder() {
    if (Jpeg.decoderActive) Jpeg.library->destroy_decompress(&Jpeg.decoder);
    Jpeg.decoderActive = false;
    if (Jpeg.library != nullptr) CloseJpegLibrary();
    Jpeg.library = nullptr;
    if (Jpeg.stream != nullptr) std::fclose(Jpeg.stream);
    Jpeg.stream = nullptr;
}

// Releases whatever a failed load still holds.
void AbandonJpeg() {
    EndJpegDecoder();
    if (Jpeg.lockedSurface != nullptr) Jpeg.lockedSurface->Unlock(Jpeg.lockedPixels);
    Jpeg.lockedSurface = nullptr;
    if (Jpeg.createdSurface != nullptr) Jpeg.createdSurface->Release();
    Jpeg.createdSurface = nullptr;
}

// Not cleared: the decoder writes every row of it.
IDirectDrawSurface* CreateJpegSurface(std::int32_t width, std::int32_t height) {
    IDirectDrawSurface* surface =
        CreateOffscreenSurface(width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_UNCLEARED);
    return surface
               ? surface
               : CreateOffscreenSurface(width, height, DDSCAPS_SYSTEMMEMORY | DDSCAPS_UNCLEARED);
}

}  // namespace

namespace {

// False when the library cannot be loaded.
bool CreateJpegDecoder() {
    if ((Jpeg.library = OpenJpegLibrary()) == nullptr) return false;
    Jpeg.decoder.err = Jpeg.library->std_error(&Jpeg.errors.base);
    Jpeg.errors.base.error_exit = ReturnToLoader;
    Jpeg.errors.base.output_message = KeepQuiet;
    Jpeg.decoderActive = true;  // destroying a half-made decoder is safe
    Jpeg.library->CreateDecompress(&Jpeg.decoder, JPEG_LIB_VERSION, sizeof Jpeg.decoder);
    BoundJpegWork(&Jpeg.decoder, Jpeg.coverWidth > 0 ? CoverLimits : PictureLimits);
    return true;
}

// Says why, when the header shows a picture that is not to be decoded.
bool RefusedByHeader(std::uint32_t size) {
    // Four-component pictures have no meaning as red, green and blue.
    std::string why =
        Jpeg.decoder.jpeg_color_space == JCS_CMYK || Jpeg.decoder.jpeg_color_space == JCS_YCCK
            ? "it is a CMYK picture, which has no red, green and blue"
            : JpegHeaderRefusal(&Jpeg.decoder, size);
    if (why.empty()) return false;
    NotePictureNotShown(Jpeg.name, why);
    return true;
}

// Reads the header from size bytes of the stream and starts the decompression.
bool StartJpegDecoder(std::uint32_t size, std::int32_t* width, std::int32_t* height) {
    AttachMemberSource(&Jpeg.decoder, Jpeg.stream, size, Jpeg.library->resync_to_restart);
    Jpeg.library->read_header(&Jpeg.decoder, TRUE);
    if (RefusedByHeader(size)) {
        EndJpegDecoder();
        return false;
    }
    Jpeg.decoder.out_color_space = JCS_RGB;  // greyscale pictures too
    if (Jpeg.coverWidth > 0) {
        // The library's own reduction (n/8) first does most of the work cheaply.
        Jpeg.coverPlan =
            PlanCover(std::int32_t(Jpeg.decoder.image_width),
                      std::int32_t(Jpeg.decoder.image_height), Jpeg.coverWidth, Jpeg.coverHeight);
        Jpeg.decoder.scale_num =
            unsigned(CoverEighths(std::int32_t(Jpeg.decoder.image_width),
                                  std::int32_t(Jpeg.decoder.image_height), Jpeg.coverPlan));
        Jpeg.decoder.scale_denom = 8;
    }
    Jpeg.library->start_decompress(&Jpeg.decoder);
    *width = std::int32_t(Jpeg.decoder.image_width);
    *height = std::int32_t(Jpeg.decoder.image_height);
    return true;
}

}  // namespace

bool ReadJpegHeader(const char* name, std::int32_t* width, std::int32_t* height) {
    Jpeg.name = name;
    if (!CreateJpegDecoder() || (Jpeg.stream = LocateFile(name)) == nullptr) {
        EndJpegDecoder();
        return false;
    }
    return StartJpegDecoder(LocatedSize, width, height);
}

bool ReadJpegHeaderFromStream(std::FILE* stream, std::int32_t* width, std::int32_t* height) {
    Jpeg.name = nullptr;
    Jpeg.stream = stream;
    if (!CreateJpegDecoder()) {
        EndJpegDecoder();
        return false;
    }
    return StartJpegDecoder(0xFFFFFFFFu, width, height);
}

void ConvertRgbRow(std::uint8_t* firstPixel, const std::uint8_t* samples, std::int32_t row,
                   LONG pitch, std::int32_t count) {
    std::uint8_t* out = firstPixel + std::ptrdiff_t(row) * pitch;
    for (std::int32_t x = 0; x < count; ++x, samples += 3)
        StorePixel(out + 2 * x, SamplePixel(samples[0], samples[1], samples[2]));
}

void DecodeJpegRows(std::uint8_t* firstPixel, LONG pitch, std::int32_t width,
                    std::int32_t rowLimit) {
    JSAMPARRAY rows = (*Jpeg.decoder.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&Jpeg.decoder), JPOOL_IMAGE,
        Jpeg.decoder.output_width * Jpeg.decoder.output_components, 1);
    // The row holds output_width pixels of three samples: never convert more.
    std::int32_t count = std::min<std::int64_t>(width, Jpeg.decoder.output_width);
    while (Jpeg.decoder.output_scanline < Jpeg.decoder.output_height) {
        Jpeg.library->read_scanlines(&Jpeg.decoder, rows, 1);
        std::int32_t row = std::int32_t(Jpeg.decoder.output_scanline) - 1;
        if (row < rowLimit) ConvertRgbRow(firstPixel, rows[0], row, pitch, count);
    }
    Jpeg.library->finish_decompress(&Jpeg.decoder);
    EndJpegDecoder();
}

namespace {

// Decodes every row through the scaler onto the locked surface, then ends the decoder.
void DecodeCoveringRows(std::uint8_t* firstPixel, LONG pitch) {
    JSAMPARRAY rows = (*Jpeg.decoder.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&Jpeg.decoder), JPOOL_IMAGE,
        Jpeg.decoder.output_width * Jpeg.decoder.output_components, 1);
    const std::int32_t width = std::int32_t(Jpeg.decoder.output_width);
    void* memory =
        (*Jpeg.decoder.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&Jpeg.decoder), JPOOL_IMAGE,
                                         CoverScaler::MemoryNeeded(width, Jpeg.coverWidth));
    Jpeg.scaler.Start(memory, width, std::int32_t(Jpeg.decoder.output_height), Jpeg.coverPlan,
                      firstPixel, pitch, Jpeg.coverWidth, Jpeg.coverHeight);
    while (Jpeg.decoder.output_scanline < Jpeg.decoder.output_height) {
        Jpeg.library->read_scanlines(&Jpeg.decoder, rows, 1);
        Jpeg.scaler.AddRow(rows[0]);
    }
    Jpeg.scaler.Finish();
    Jpeg.library->finish_decompress(&Jpeg.decoder);
    EndJpegDecoder();
}

// The picture comes from the named file, or from stream when name is null.
std::uint8_t LoadJpeg(const char* name, std::FILE* stream, IDirectDrawSurface** surface) {
    // No object with a destructor lives in this frame: libjpeg's errors land
    // here by longjmp, and what is to be released is held in globals.
    Jpeg.createdSurface = Jpeg.lockedSurface = nullptr;
    if (setjmp(Jpeg.errors.jump) != 0) {
        if (Jpeg.decoderActive) NotePictureNotShown(Jpeg.name, JpegFailureReason(&Jpeg.decoder));
        AbandonJpeg();
        return 0;
    }
    std::int32_t width = 0, height = 0;
    bool started = name != nullptr ? ReadJpegHeader(name, &width, &height)
                                   : ReadJpegHeaderFromStream(stream, &width, &height);
    if (!started) return 0;

    IDirectDrawSurface* target = *surface;
    if (target == nullptr) {
        if ((target = Jpeg.createdSurface = CreateJpegSurface(width, height)) == nullptr) {
            AbandonJpeg();
            return 1;
        }
    }
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (!Succeeded(target->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
        EndJpegDecoder();
    } else {
        Jpeg.lockedSurface = target;
        Jpeg.lockedPixels = desc.lpSurface;
        auto* first = static_cast<std::uint8_t*>(desc.lpSurface);
        if (Jpeg.coverWidth > 0)
            DecodeCoveringRows(first, desc.lPitch);
        else
            DecodeJpegRows(first, desc.lPitch, std::min<std::int64_t>(width, desc.dwWidth),
                           std::min<std::int64_t>(height, desc.dwHeight));
        Jpeg.lockedSurface = nullptr;
        target->Unlock(desc.lpSurface);
    }
    if (*surface == nullptr) *surface = target;
    Jpeg.createdSurface = nullptr;
    return 1;
}

}  // namespace

std::uint8_t LoadJpegPicture(const char* name, IDirectDrawSurface** surface) {
    return name != nullptr && surface != nullptr ? LoadJpeg(name, nullptr, surface) : 0;
}

std::uint8_t LoadJpegCovering(const char* name, IDirectDrawSurface* surface) {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (name == nullptr || surface == nullptr || !Succeeded(surface->GetSurfaceDesc(&desc)))
        return 0;
    Jpeg.coverWidth = std::int32_t(desc.dwWidth);
    Jpeg.coverHeight = std::int32_t(desc.dwHeight);
    std::uint8_t status =
        Jpeg.coverWidth > 0 && Jpeg.coverHeight > 0 ? LoadJpeg(name, nullptr, &surface) : 0;
    Jpeg.coverWidth = Jpeg.coverHeight = 0;
    return status;
}

std::uint8_t LoadJpegStream(std::FILE* stream, IDirectDrawSurface** surface) {
    if (stream == nullptr) return 0;
    if (surface == nullptr) {
        std::fclose(stream);
        return 0;
    }
    return LoadJpeg(nullptr, stream, surface);
}

void ResetJpegLoader() { Jpeg = JpegLoad{}; }
