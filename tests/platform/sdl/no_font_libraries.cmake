# Fails when PROGRAM lists SDL_ttf, or the font libraries it brings, among
# the libraries loaded at its start: the message boxes load SDL_ttf only when
# they first need a font. LATER names other libraries (a regular expression)
# that must not be there either, such as the JPEG decoder, loaded only while
# a picture is decoded.
#   cmake -DPROGRAM=path [-DLATER=libjpeg] -P no_font_libraries.cmake
execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed OR NOT dynamic MATCHES "NEEDED[^\n]*libSDL2-2")
  message(FATAL_ERROR "cannot read the libraries ${PROGRAM} needs: ${failed}")
endif()
set(later "libSDL2_ttf|libfreetype|libharfbuzz")
if(LATER)
  string(APPEND later "|${LATER}")
endif()
string(REGEX MATCHALL "NEEDED[^\n]*(${later})[^\n]*" linked "${dynamic}")
if(linked)
  message(FATAL_ERROR "${PROGRAM} loads at start what it should load later: ${linked}")
endif()
