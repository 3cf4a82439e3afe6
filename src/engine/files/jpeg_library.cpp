#include "engine/files/jpeg_library.h"

#include "platform/shared_library.h"

namespace {

constexpr const char* UsualFile = "libjpeg.so.62";
constexpr const char* Version = "LIBJPEG_6.2";

const char* libraryFile = UsualFile;
void* handle = nullptr;
JpegLibrary functions;
bool told = false;

template <class Function>
bool Find(Function*& function, const char* name) {
    return FindLibraryFunction(handle, name, function, Version);
}

bool FindAll() {
    return Find(functions.std_error, "jpeg_std_error") &&
           Find(functions.CreateDecompress, "jpeg_CreateDecompress") &&
           Find(functions.destroy_decompress, "jpeg_destroy_decompress") &&
           Find(functions.read_header, "jpeg_read_header") &&
           Find(functions.start_decompress, "jpeg_start_decompress") &&
           Find(functions.read_scanlines, "jpeg_read_scanlines") &&
           Find(functions.finish_decompress, "jpeg_finish_decompress") &&
           Find(functions.resync_to_restart, "jpeg_resync_to_restart");
}

void TellOnce(const char* why) {
    if (told) return;
    told = true;
    std::fprintf(stderr, "quillory: JPEG pictures cannot be decoded: %s\n", why);
}

}  // namespace

const JpegLibrary* OpenJpegLibrary() {
    if (handle != nullptr) return &functions;
    handle = OpenLibrary(libraryFile);
    if (handle == nullptr) {
        TellOnce(LibraryError());
        return nullptr;
    }
    if (!FindAll()) {
        TellOnce("the library lacks a decoder function");
        CloseJpegLibrary();
        return nullptr;
    }
    return &functions;
}

void CloseJpegLibrary() {
    CloseLibrary(handle);
    handle = nullptr;
    functions = JpegLibrary{};
}

void LoadJpegLibraryFrom(const char* file) {
    CloseJpegLibrary();
    libraryFile = file != nullptr ? file : UsualFile;
    told = false;
}
