// The JPEG decoder linked into the program, where no library can be loaded
// at run time (the browser build).
#include "engine/files/jpeg_library.h"

namespace {

const JpegLibrary functions = {
    jpeg_std_error,        jpeg_CreateDecompress, jpeg_destroy_decompress, jpeg_read_header,
    jpeg_start_decompress, jpeg_read_scanlines,   jpeg_finish_decompress,  jpeg_resync_to_restart};

}  // namespace

const JpegLibrary* OpenJpegLibrary() { return &functions; }

void CloseJpegLibrary() {}

void LoadJpegLibraryFrom(const char*) {}

void ResetJpegLibrary() {}
