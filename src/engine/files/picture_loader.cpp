#include "engine/files/picture_loader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/file_locator.h"
#include "engine/files/jpeg_loader.h"
#include "engine/files/picture_readers.h"
#include "engine/files/pixels.h"

namespace {

constexpr std::size_t NameSize = 1024;

using PictureReader = bool (*)(const PictureSource&, PictureBuffer&);

struct ReaderChoice {
    const char* extension;
    PictureReader reader;
};

// Tested in this order; the first extension found anywhere in the name wins.
const ReaderChoice Readers[] = {
    {".TGA", ReadTgaPicture}, {".PI1", ReadPi1Picture}, {".BMP", ReadBmpPicture},
    {".PCX", ReadPcxPicture}, {".PIC", ReadPicPicture}, {".GIF", nullptr},
    {".PIX", ReadPixPicture},
};

PictureReader ChooseReader(const char* upperName) {
    for (const ReaderChoice& choice : Readers)
        if (std::strstr(upperName, choice.extension) != nullptr) return choice.reader;
    return nullptr;
}

bool ReadPictureFile(const char* name, PictureReader reader, PictureBuffer& picture) {
    std::FILE* file = LocateFile(name);
    if (file == nullptr) return false;
    PictureSource source{file, LocatedOffset, LocatedSize};
    picture.maxWidth = ScreenWidth;
    picture.maxHeight = ScreenHeight;
    bool read = false;
    try {
        read = reader != nullptr && reader(source, picture);
    } catch (const std::bad_alloc&) {
        read = false;
    }
    std::fclose(file);
    return read;
}

// Made for the picture and written whole by the copy: no clearing first.
IDirectDrawSurface* CreatePictureSurface(std::int32_t width, std::int32_t height) {
    DWORD caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_UNCLEARED;
    if (width > ScreenWidth || height > ScreenHeight) caps |= DDSCAPS_SYSTEMMEMORY;
    return CreateOffscreenSurface(width, height, caps);
}

// Copies the picture row by row into the surface, as far as the surface
// reaches; palette indices become display pixels on the way.
void CopyIntoSurface(IDirectDrawSurface* surface, const PictureBuffer& picture) {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (!Succeeded(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return;
    std::int32_t width = std::min<std::int64_t>(picture.width, desc.dwWidth);
    std::int32_t height = std::min<std::int64_t>(picture.height, desc.dwHeight);
    PaletteColours colours{};
    if (picture.indexed) colours = PaletteColoursOf(picture.palette);
    auto* first = static_cast<std::uint8_t*>(desc.lpSurface);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = first + std::ptrdiff_t(y) * desc.lPitch;
        if (picture.indexed)
            IndexedRowToPixels(picture.pixels.data() + std::size_t(y) * picture.width, colours,
                               width, row);
        else
            std::memcpy(row, picture.pixels.data() + std::size_t(y) * picture.width * 2,
                        std::size_t(width) * 2);
    }
    surface->Unlock(desc.lpSurface);
}

// The name in capitals; false when it is too long.
bool UpperName(const char* name, char (&upperName)[NameSize]) {
    if (std::strlen(name) >= NameSize) return false;
    std::size_t i = 0;
    for (; name[i] != 0; ++i)
        upperName[i] = (name[i] >= 'a' && name[i] <= 'z') ? char(name[i] - 32) : name[i];
    upperName[i] = 0;
    return true;
}

// A picture the game asked for and could not read is noted.
std::uint8_t Noted(const char* name, std::uint8_t status) {
    if (status == PictureMissing) NoteUnreadDataFile(name);
    return status;
}

}  // namespace

std::uint8_t LoadPicture(const char* name, IDirectDrawSurface** surface, std::uint8_t* palette) {
    char upperName[NameSize];
    if (name == nullptr || surface == nullptr || !UpperName(name, upperName)) return PictureMissing;
    if (std::strstr(upperName, ".JPG") != nullptr)
        return Noted(name, LoadJpegPicture(name, surface));

    // The name is opened as given: this file system tells letter case apart.
    PictureBuffer picture;
    if (!ReadPictureFile(name, ChooseReader(upperName), picture))
        return Noted(name, PictureMissing);

    IDirectDrawSurface* target = *surface;
    const bool made = target == nullptr;
    if (made && (target = CreatePictureSurface(picture.width, picture.height)) == nullptr)
        return PictureNoSurface;
    *surface = target;
    if (palette != nullptr) std::memcpy(palette, picture.palette, sizeof picture.palette);
    // A surface of its own holds an indexed picture as it came, indices and colours.
    if (!(made && picture.indexed &&
          target->KeepIndexed(picture.pixels.data(), PaletteColoursOf(picture.palette))))
        CopyIntoSurface(target, picture);
    return PictureLoaded;
}

std::uint8_t LoadPictureCovering(const char* name, IDirectDrawSurface* surface) {
    char upperName[NameSize];
    if (name == nullptr || surface == nullptr || !UpperName(name, upperName)) return PictureMissing;
    if (std::strstr(upperName, ".JPG") != nullptr)
        return Noted(name, LoadJpegCovering(name, surface));
    return LoadPicture(name, &surface, nullptr);
}
