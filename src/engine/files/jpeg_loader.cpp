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
jpeg_decompress_struct JpegDecoder;
JpegErrorManager JpegErrors;
const JpegLibrary* Jpeg = nullptr;  // loaded while a decoder exists
bool JpegDecoderActive = false;
std::FILE* JpegStream = nullptr;
const char* JpegName = nullptr;  // the file being loaded (null: a stream)
IDirectDrawSurface* JpegCreatedSurface = nullptr;
IDirectDrawSurface* JpegLockedSurface = nullptr;
void* JpegLockedPixels = nullptr;
// Set while a picture is loaded to cover a surface of this size (else zero).
std::int32_t JpegCoverWidth = 0, JpegCoverHeight = 0;
CoverPlan JpegCoverPlan;
CoverScaler JpegScaler;

[[noreturn]] void ReturnToLoader(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(decoder->err)->jump, 1);
}

void KeepQuiet(j_common_ptr) {}

void EndJpegDecoder()
{
    if (JpegDecoderActive) Jpeg->destroy_decompress(&JpegDecoder);
    JpegDecoderActive = false;
    if (Jpeg != nullptr) CloseJpegLibrary();
    Jpeg = nullptr;
    if (JpegStream != nullptr) std::fclose(JpegStream);
    JpegStream = nullptr;
}

// Releases whatever a failed load still holds.
void AbandonJpeg()
{
    EndJpegDecoder();
    if (JpegLockedSurface != nullptr) JpegLockedSurface->Unlock(JpegLockedPixels);
    JpegLockedSurface = nullptr;
    if (JpegCreatedSurface != nullptr) JpegCreatedSurface->Release();
    JpegCreatedSurface = nullptr;
}

// Not cleared: the decoder writes every row of it.
IDirectDrawSurface* CreateJpegSurface(std::int32_t width, std::int32_t height)
{
    IDirectDrawSurface* surface =
        CreateOffscreenSurface(width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_UNCLEARED);
    return surface ? surface
                   : CreateOffscreenSurface(width, height, DDSCAPS_SYSTEMMEMORY | DDSCAPS_UNCLEARED);
}

}  // namespace

namespace {

// False when the library cannot be loaded.
bool CreateJpegDecoder()
{
    if ((Jpeg = OpenJpegLibrary()) == nullptr) return false;
    JpegDecoder.err = Jpeg->std_error(&JpegErrors.base);
    JpegErrors.base.error_exit = ReturnToLoader;
    JpegErrors.base.output_message = KeepQuiet;
    JpegDecoderActive = true;  // destroying a half-made decoder is safe
    Jpeg->CreateDecompress(&JpegDecoder, JPEG_LIB_VERSION, sizeof JpegDecoder);
    BoundJpegWork(&JpegDecoder, JpegCoverWidth > 0 ? CoverLimits : PictureLimits);
    return true;
}

// Says why, when the header shows a picture that is not to be decoded.
bool RefusedByHeader(std::uint32_t size)
{
    // Four-component pictures have no meaning as red, green and blue.
    std::string why = JpegDecoder.jpeg_color_space == JCS_CMYK || JpegDecoder.jpeg_color_space == JCS_YCCK
                          ? "it is a CMYK picture, which has no red, green and blue"
                          : JpegHeaderRefusal(&JpegDecoder, size);
    if (why.empty()) return false;
    NotePictureNotShown(JpegName, why);
    return true;
}

// Reads the header from size bytes of JpegStream and starts the decompression.
bool StartJpegDecoder(std::uint32_t size, std::int32_t* width, std::int32_t* height)
{
    AttachMemberSource(&JpegDecoder, JpegStream, size, Jpeg->resync_to_restart);
    Jpeg->read_header(&JpegDecoder, TRUE);
    if (RefusedByHeader(size)) {
        EndJpegDecoder();
        return false;
    }
    JpegDecoder.out_color_space = JCS_RGB;  // greyscale pictures too
    if (JpegCoverWidth > 0) {
        // The library's own reduction (n/8) first does most of the work cheaply.
        JpegCoverPlan = PlanCover(std::int32_t(JpegDecoder.image_width), std::int32_t(JpegDecoder.image_height),
                                  JpegCoverWidth, JpegCoverHeight);
        JpegDecoder.scale_num = unsigned(CoverEighths(std::int32_t(JpegDecoder.image_width),
                                                      std::int32_t(JpegDecoder.image_height), JpegCoverPlan));
        JpegDecoder.scale_denom = 8;
    }
    Jpeg->start_decompress(&JpegDecoder);
    *width = std::int32_t(JpegDecoder.image_width);
    *height = std::int32_t(JpegDecoder.image_height);
    return true;
}

}  // namespace

bool ReadJpegHeader(const char* name, std::int32_t* width, std::int32_t* height)
{
    JpegName = name;
    if (!CreateJpegDecoder() || (JpegStream = LocateFile(name)) == nullptr) {
        EndJpegDecoder();
        return false;
    }
    return StartJpegDecoder(LocatedSize, width, height);
}

bool ReadJpegHeaderFromStream(std::FILE* stream, std::int32_t* width, std::int32_t* height)
{
    JpegName = nullptr;
    JpegStream = stream;
    if (!CreateJpegDecoder()) {
        EndJpegDecoder();
        return false;
    }
    return StartJpegDecoder(0xFFFFFFFFu, width, height);
}

void ConvertRgbRow(std::uint8_t* firstPixel, const std::uint8_t* samples, std::int32_t row, LONG pitch,
                   std::int32_t count)
{
    std::uint8_t* out = firstPixel + std::ptrdiff_t(row) * pitch;
    for (std::int32_t x = 0; x < count; ++x, samples += 3)
        StorePixel(out + 2 * x, SamplePixel(samples[0], samples[1], samples[2]));
}

void DecodeJpegRows(std::uint8_t* firstPixel, LONG pitch, std::int32_t width, std::int32_t rowLimit)
{
    JSAMPARRAY rows = (*JpegDecoder.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&JpegDecoder), JPOOL_IMAGE,
        JpegDecoder.output_width * JpegDecoder.output_components, 1);
    // The row holds output_width pixels of three samples: never convert more.
    std::int32_t count = std::min<std::int64_t>(width, JpegDecoder.output_width);
    while (JpegDecoder.output_scanline < JpegDecoder.output_height) {
        Jpeg->read_scanlines(&JpegDecoder, rows, 1);
        std::int32_t row = std::int32_t(JpegDecoder.output_scanline) - 1;
        if (row < rowLimit) ConvertRgbRow(firstPixel, rows[0], row, pitch, count);
    }
    Jpeg->finish_decompress(&JpegDecoder);
    EndJpegDecoder();
}

namespace {

// Decodes every row through the scaler onto the locked surface, then ends the decoder.
void DecodeCoveringRows(std::uint8_t* firstPixel, LONG pitch)
{
    JSAMPARRAY rows = (*JpegDecoder.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&JpegDecoder), JPOOL_IMAGE,
        JpegDecoder.output_width * JpegDecoder.output_components, 1);
    const std::int32_t width = std::int32_t(JpegDecoder.output_width);
    void* memory = (*JpegDecoder.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&JpegDecoder), JPOOL_IMAGE,
                                                   CoverScaler::MemoryNeeded(width, JpegCoverWidth));
    JpegScaler.Start(memory, width, std::int32_t(JpegDecoder.output_height), JpegCoverPlan, firstPixel, pitch,
                     JpegCoverWidth, JpegCoverHeight);
    while (JpegDecoder.output_scanline < JpegDecoder.output_height) {
        Jpeg->read_scanlines(&JpegDecoder, rows, 1);
        JpegScaler.AddRow(rows[0]);
    }
    JpegScaler.Finish();
    Jpeg->finish_decompress(&JpegDecoder);
    EndJpegDecoder();
}

// The picture comes from the named file, or from stream when name is null.
std::uint8_t LoadJpeg(const char* name, std::FILE* stream, IDirectDrawSurface** surface)
{
    // No object with a destructor lives in this frame: libjpeg's errors land
    // here by longjmp, and what is to be released is held in globals.
    JpegCreatedSurface = JpegLockedSurface = nullptr;
    if (setjmp(JpegErrors.jump) != 0) {
        if (JpegDecoderActive) NotePictureNotShown(JpegName, JpegFailureReason(&JpegDecoder));
        AbandonJpeg();
        return 0;
    }
    std::int32_t width = 0, height = 0;
    bool started = name != nullptr ? ReadJpegHeader(name, &width, &height)
                                   : ReadJpegHeaderFromStream(stream, &width, &height);
    if (!started) return 0;

    IDirectDrawSurface* target = *surface;
    if (target == nullptr) {
        if ((target = JpegCreatedSurface = CreateJpegSurface(width, height)) == nullptr) {
            AbandonJpeg();
            return 1;
        }
    }
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (!Succeeded(target->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
        EndJpegDecoder();
    } else {
        JpegLockedSurface = target;
        JpegLockedPixels = desc.lpSurface;
        auto* first = static_cast<std::uint8_t*>(desc.lpSurface);
        if (JpegCoverWidth > 0)
            DecodeCoveringRows(first, desc.lPitch);
        else
            DecodeJpegRows(first, desc.lPitch, std::min<std::int64_t>(width, desc.dwWidth),
                           std::min<std::int64_t>(height, desc.dwHeight));
        JpegLockedSurface = nullptr;
        target->Unlock(desc.lpSurface);
    }
    if (*surface == nullptr) *surface = target;
    JpegCreatedSurface = nullptr;
    return 1;
}

}  // namespace

std::uint8_t LoadJpegPicture(const char* name, IDirectDrawSurface** surface)
{
    return name != nullptr && surface != nullptr ? LoadJpeg(name, nullptr, surface) : 0;
}

std::uint8_t LoadJpegCovering(const char* name, IDirectDrawSurface* surface)
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (name == nullptr || surface == nullptr || !Succeeded(surface->GetSurfaceDesc(&desc))) return 0;
    JpegCoverWidth = std::int32_t(desc.dwWidth);
    JpegCoverHeight = std::int32_t(desc.dwHeight);
    std::uint8_t status = JpegCoverWidth > 0 && JpegCoverHeight > 0 ? LoadJpeg(name, nullptr, &surface) : 0;
    JpegCoverWidth = JpegCoverHeight = 0;
    return status;
}

std::uint8_t LoadJpegStream(std::FILE* stream, IDirectDrawSurface** surface)
{
    if (stream == nullptr) return 0;
    if (surface == nullptr) {
        std::fclose(stream);
        return 0;
    }
    return LoadJpeg(nullptr, stream, surface);
}
