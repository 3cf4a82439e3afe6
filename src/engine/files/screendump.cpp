/*
 * Copies a surface's pixels out under a lock and builds the whole BMP in memory before a file is
 * made. WriteScreendump checks the name, captures into a buffer of ScreenWidth x ScreenHeight
 * pixels, has the capture formatted through a memory stream and passes the finished bytes on to be
 * stored. Capture and formatting both rely on those two globals, so they must not change in
 * between. An empty byte string carries a formatting failure to the storing step.
 */
#include "engine/files/screendump.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/files/pixels.h"
#include "platform/new_file.h"

namespace {

constexpr std::size_t BmpFileHeaderSize = 14, BmpInfoHeaderSize = 40;

// Moves the caller's pointer on, so successive calls lay fields end to end; the low byte goes
// first whatever the machine's own order.
void Put16(std::uint8_t*& at, std::uint16_t value) {
    *at++ = std::uint8_t(value);
    *at++ = std::uint8_t(value >> 8);
}

void Put32(std::uint8_t*& at, std::uint32_t value) {
    Put16(at, std::uint16_t(value));
    Put16(at, std::uint16_t(value >> 16));
}

void BuildBmpHeaders(std::uint8_t* at, std::uint32_t width, std::uint32_t height) {
    // For 640 x 480 this is 614400, which makes the file size below 614454 with the 54 header
    // bytes.
    std::uint32_t pixelBytes = width * height * 2;
    *at++ = 'B';
    *at++ = 'M';
    Put32(at, BmpFileHeaderSize + BmpInfoHeaderSize + pixelBytes);
    Put32(at, 0);  // two reserved words
    Put32(at, BmpFileHeaderSize + BmpInfoHeaderSize);
    Put32(at, BmpInfoHeaderSize);
    Put32(at, width);
    Put32(at, height);  // positive: rows bottom-up
    Put16(at, 1);
    Put16(at, 16);
    Put32(at, 0);  // no compression
    Put32(at, pixelBytes);
    for (int i = 0; i < 4; ++i) Put32(at, 0);  // resolutions and colour counts
}

}  // namespace

bool CaptureSurface(IDirectDrawSurface* surface, std::uint8_t* buffer, std::int32_t width,
                    std::int32_t height) {
    if (surface == nullptr || buffer == nullptr || width <= 0 || height <= 0) return false;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (!Succeeded(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return false;
    std::memset(buffer, 0, std::size_t(width) * height * 2);
    std::int32_t columns = std::min<std::int64_t>(width, desc.dwWidth);
    std::int32_t rows = std::min<std::int64_t>(height, desc.dwHeight);
    const auto* first = static_cast<const std::uint8_t*>(desc.lpSurface);
    // The surface's rows lie lPitch bytes apart, which may be more than its pixels need, while the
    // buffer's rows are packed; hence a copy for each row.
    for (std::int32_t y = 0; y < rows; ++y)
        std::memcpy(buffer + std::size_t(y) * width * 2, first + std::ptrdiff_t(y) * desc.lPitch,
                    std::size_t(columns) * 2);
    surface->Unlock(desc.lpSurface);
    return true;
}

void WriteBmpDump(std::FILE* stream, const std::uint8_t* buffer, const std::uint8_t*) {
    if (stream == nullptr || buffer == nullptr || ScreenWidth <= 0 || ScreenHeight <= 0) return;
    std::size_t width = std::size_t(ScreenWidth), height = std::size_t(ScreenHeight);
    std::vector<std::uint8_t> file(BmpFileHeaderSize + BmpInfoHeaderSize + width * height * 2);
    BuildBmpHeaders(file.data(), std::uint32_t(width), std::uint32_t(height));
    std::uint8_t* at = file.data() + BmpFileHeaderSize + BmpInfoHeaderSize;
    // The test comes before the decrement, so a height of 480 gives rows 479 down to 0 and the
    // unsigned y is never used after wrapping.
    for (std::size_t y = height; y-- > 0;)
        for (std::size_t x = 0; x < width; ++x)
            Put16(at, DisplayPixelTo555(LoadPixel(buffer + (y * width + x) * 2)));
    std::fwrite(file.data(), 1, file.size(), stream);
}

namespace {

// The BMP file of a capture, made in memory (empty if there is no room).
std::string BmpDumpBytes(const std::uint8_t* capture, const std::uint8_t* palette) {
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&bytes, &size);
    if (memory == nullptr) return {};
    WriteBmpDump(memory, capture, palette);
    // Closing the stream brings bytes and size up to date, so both are read only after it; the
    // memory is then ours to free, whether or not the close succeeded.
    const bool whole = std::fclose(memory) == 0;
    std::string file = whole && bytes ? std::string(bytes, size) : std::string();
    std::free(bytes);
    return file;
}

// The file appears whole or not at all, and never in place of another one:
// a player's earlier dump stays, even one made meanwhile. Why a dump could
// not be stored goes to standard error.
std::uint8_t StoreDump(const std::string& name, const std::string& file) {
    // This reason stands when file is empty, since CreateNewGameFile is then not called.
    std::string why = "out of memory";
    const NewFileResult result =
        file.empty() ? NewFileResult::Failed
                     : CreateNewGameFile(name.c_str(), file.data(), file.size(), &why);
    if (result == NewFileResult::NameTaken) return ScreendumpNameTaken;
    if (result == NewFileResult::Failed)
        std::fprintf(stderr, "quillory: screendump %s not written: %s\n", name.c_str(),
                     why.c_str());
    return 1;
}

}  // namespace

std::uint8_t WriteScreendump(const char* name, IDirectDrawSurface* surface,
                             const std::uint8_t* palette) {
    // 1 also comes back when nothing was written, so the result tells a caller only whether the
    // name was taken.
    if (name == nullptr || ScreenWidth <= 0 || ScreenHeight <= 0) return 1;
    std::string upperName(name);
    for (char& c : upperName)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // Checked early to spare the capture; a file of that name made after this point is still
    // reported by StoreDump.
    if (GameFileNameTaken(upperName.c_str())) return ScreendumpNameTaken;
    std::vector<std::uint8_t> capture(std::size_t(ScreenWidth) * ScreenHeight * 2);
    if (!CaptureSurface(surface, capture.data(), ScreenWidth, ScreenHeight)) return 1;
    return StoreDump(upperName, BmpDumpBytes(capture.data(), palette));
}
