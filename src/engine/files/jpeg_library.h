// The JPEG decoder's library, loaded while a picture is decoded and let go
// after: its code is needed at the start of a level, not during the play
// that follows, and a loaded library keeps the pages it ran resident.
#pragma once

#include <cstdio>

#include <jpeglib.h>

struct JpegLibrary {
    struct jpeg_error_mgr* (*std_error)(struct jpeg_error_mgr*);
    void (*CreateDecompress)(j_decompress_ptr, int, size_t);
    void (*destroy_decompress)(j_decompress_ptr);
    int (*read_header)(j_decompress_ptr, boolean);
    boolean (*start_decompress)(j_decompress_ptr);
    JDIMENSION (*read_scanlines)(j_decompress_ptr, JSAMPARRAY, JDIMENSION);
    boolean (*finish_decompress)(j_decompress_ptr);
    boolean (*resync_to_restart)(j_decompress_ptr, int);
};

// Loads the library (once per OpenJpegLibrary/CloseJpegLibrary pair) and
// gives its functions, or null with one line on stderr, the first time,
// saying why. Pictures are then read as files that cannot be decoded.
const JpegLibrary* OpenJpegLibrary();
// Lets the library go; the functions given before are then invalid.
void CloseJpegLibrary();
// For the tests: the file the next load opens (null: the usual one).
void LoadJpegLibraryFrom(const char* file);
// Back to a fresh program's state: the usual file, not loaded, nothing told.
void ResetJpegLibrary();
