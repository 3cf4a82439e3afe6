# The libraries of the browser build, built for it from Debian's sources by
# scripts/web.sh into one prefix, which the toolchain's search is rooted in
# (QUILLORY_WEB_DEPS).
if(NOT QUILLORY_WEB_DEPS)
  message(FATAL_ERROR "Set QUILLORY_WEB_DEPS to the browser libraries' prefix (scripts/web.sh does)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUILLORY_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${QUILLORY_WEB_DEPS}")

find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(JPEG REQUIRED)

find_path(XMP_INCLUDE_DIR xmp.h REQUIRED)
find_library(XMP_LIBRARY NAMES libxmp.a xmp REQUIRED)
add_library(Xmp::Xmp STATIC IMPORTED)
set_target_properties(Xmp::Xmp PROPERTIES
  IMPORTED_LOCATION "${XMP_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${XMP_INCLUDE_DIR}"
  # Exported by visibility, not EMSCRIPTEN_KEEPALIVE: the linker may then
  # drop what the player never calls.
  INTERFACE_COMPILE_DEFINITIONS XMP_SYM_VISIBILITY)

# The data set is read from here in the browser's file system.
set(QUILLORY_INSTALLED_DATA "/usr/share/quillory")
