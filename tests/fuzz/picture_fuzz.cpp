// LoadPicture on any bytes, as the game loads its pictures: once as a loose
// file and once as an archive member followed by other data. Both must give
// the same status, picture and palette: a reader stays inside its member.
// FUZZ_EXTENSION (".PIX", ".BMP", ...) chooses the reader, as the name does.
#include <cstring>

#include "engine/files/picture_loader.h"
#include "engine/files/surface_reading.h"
#include "fuzz_support.h"

namespace {

struct Loaded {
    std::uint8_t status = 0;
    SurfaceImage image;
    std::uint8_t palette[768] = {};
};

Loaded Load(const std::string& name) {
    Loaded loaded;
    IDirectDrawSurface* surface = nullptr;
    loaded.status = LoadPicture(name.c_str(), &surface, loaded.palette);
    loaded.image = ReadSurface(surface);
    if (surface != nullptr) surface->Release();
    return loaded;
}

// What follows the member: the input again, so that running on finds data
// that looks right rather than the end of the file.
std::vector<std::uint8_t> After(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> after(4096, 0xA5);
    for (std::size_t i = 0; size > 0 && i < after.size(); ++i) after[i] = data[i % size];
    return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartFuzzing(true);
    const std::string loose = std::string("LOOSE") + FUZZ_EXTENSION;
    const std::string member = std::string("MEMBER") + FUZZ_EXTENSION;
    WriteInput(loose, data, size);
    WriteArchive("DATA.ONE", member, data, size, After(data, size));
    const Loaded fromFile = Load(loose);
    const Loaded fromArchive = Load(member);
    if (!CompareWithMember()) return 0;
    Require(fromFile.status == fromArchive.status, "same status loose and as a member");
    Require(fromFile.image.width == fromArchive.image.width &&
                fromFile.image.height == fromArchive.image.height &&
                fromFile.image.pixels == fromArchive.image.pixels,
            "same picture loose and as a member");
    Require(std::memcmp(fromFile.palette, fromArchive.palette, sizeof fromFile.palette) == 0,
            "same palette loose and as a member");
    return 0;
}
