/*
 * Binds the decoder's functions to a library opened at run time, so callers reach them only
 * through the table that OpenJpegLibrary returns. One process-wide state holds the handle, the
 * table and whether a failure was already told. A non-null handle between calls means that the
 * whole table is filled, since a partial lookup is undone before the open returns.
 */
#include "engine/files/jpeg_library.h"

#include "platform/shared_library.h"

namespace {

constexpr const char* UsualFile = "libjpeg.so.62";
constexpr const char* Version = "LIBJPEG_6.2";

struct LibraryState {
    const char* file = UsualFile;
    void* handle = nullptr;
    JpegLibrary functions{};
    bool told = false;
};

LibraryState library;

template <class Function>
bool Find(Function*& function, const char* name) {
    // Needs library.handle to be set already; the function's type is deduced from the table's
    // field, so each pointer keeps its own signature.
    return FindLibraryFunction(library.handle, name, function, Version);
}

bool FindAll() {
    JpegLibrary& f = library.functions;
    // Stops at the first name not found, leaving the table half filled; the caller then closes the
    // library, which clears it.
    return Find(f.std_error, "jpeg_std_error") &&
           Find(f.CreateDecompress, "jpeg_CreateDecompress") &&
           Find(f.destroy_decompress, "jpeg_destroy_decompress") &&
           Find(f.read_header, "jpeg_read_header") &&
           Find(f.start_decompress, "jpeg_start_decompress") &&
           Find(f.read_scanlines, "jpeg_read_scanlines") &&
           Find(f.finish_decompress, "jpeg_finish_decompress") &&
           Find(f.resync_to_restart, "jpeg_resync_to_restart");
}

void TellOnce(const char* why) {
    if (library.told) return;
    library.told = true;
    std::fprintf(stderr, "quillory: JPEG pictures cannot be decoded: %s\n", why);
}

}  // namespace

const JpegLibrary* OpenJpegLibrary() {
    if (library.handle != nullptr) return &library.functions;
    library.handle = OpenLibrary(library.file);
    if (library.handle == nullptr) {
        TellOnce(LibraryError());
        return nullptr;
    }
    if (!FindAll()) {
        TellOnce("the library lacks a decoder function");
        CloseJpegLibrary();
        return nullptr;
    }
    return &library.functions;
}

void CloseJpegLibrary() {
    CloseLibrary(library.handle);
    library.handle = nullptr;
    // The file and the told flag are kept, so later loads open the same file and a repeated
    // failure stays silent.
    library.functions = JpegLibrary{};
}

void LoadJpegLibraryFrom(const char* file) {
    // The reset comes first because it puts the usual file back; done after, it would undo the
    // choice.
    ResetJpegLibrary();
    if (file != nullptr) library.file = file;
}

void ResetJpegLibrary() {
    CloseJpegLibrary();
    library = LibraryState{};
}
