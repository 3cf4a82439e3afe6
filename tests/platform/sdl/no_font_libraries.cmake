# Fails when PROGRAM lists SDL_ttf, or the font libraries it brings, among
# the libraries loaded at its start: the message boxes load SDL_ttf only when
# they first need a font.
#   cmake -DPROGRAM=path -P no_font_libraries.cmake
execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed OR NOT dynamic MATCHES "NEEDED[^\n]*libSDL2-2")
  message(FATAL_ERROR "cannot read the libraries ${PROGRAM} needs: ${failed}")
endif()
string(REGEX MATCHALL "NEEDED[^\n]*(libSDL2_ttf|libfreetype|libharfbuzz)[^\n]*" linked "${dynamic}")
if(linked)
  message(FATAL_ERROR "${PROGRAM} loads font libraries at start: ${linked}")
endif()
