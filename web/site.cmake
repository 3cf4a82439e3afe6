# The browser build's site: the game (quillory.js, .wasm), its data set as
# one package preloaded into the browser's file system at the installed data
# directory, and the page around it. The data set is the desktop build's
# (tools/mkdata runs on the desktop): QUILLORY_WEB_DATA names its directory.
if(NOT QUILLORY_WEB_DATA OR NOT EXISTS "${QUILLORY_WEB_DATA}/DATA.ONE")
  message(FATAL_ERROR "Set QUILLORY_WEB_DATA to the desktop build's data directory (scripts/web.sh does)")
endif()
set(QUILLORY_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the site is written")
set(WEB_DIR "${CMAKE_SOURCE_DIR}/web")
set(WEB_PRE_JS ${WEB_DIR}/pre.js ${WEB_DIR}/files.js ${WEB_DIR}/data.js ${WEB_DIR}/pictures.js)

set_target_properties(quillory PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILLORY_SITE_DIR}")
target_link_options(quillory PRIVATE
  # Every wait of the platform layer hands the tab back to the browser.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  # What never waits, though it calls through pointers: its code stays as it is.
  "-sASYNCIFY_REMOVE=@${WEB_DIR}/asyncify_remove.json"
  -sALLOW_MEMORY_GROWTH=1
  # In the page, and under node for verifying journals.
  -sENVIRONMENT=web,node
  -sEXIT_RUNTIME=1
  # A function that starts the game with the page's settings (Quillory({...})).
  -sMODULARIZE=1 -sEXPORT_NAME=Quillory
  # The page reads the player's files (its tests, a screendump's download).
  "-sEXPORTED_RUNTIME_METHODS=[FS]"
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
  # SDL's audio and callbacks need these of Emscripten's library (a file:
  # the build tools would take their "$" for variables).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/sdl_library_functions.json")
foreach(script ${WEB_PRE_JS})
  target_link_options(quillory PRIVATE "SHELL:--pre-js ${script}")
endforeach()
set_property(TARGET quillory APPEND PROPERTY LINK_DEPENDS ${WEB_PRE_JS})
add_custom_command(TARGET quillory POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DGAME=${QUILLORY_SITE_DIR}/quillory.wasm -DOUT=${QUILLORY_SITE_DIR}/game.json
          -P ${WEB_DIR}/game-size.cmake VERBATIM)

# The data set in the two parts the page loads (web/pack-data.sh), made with
# the desktop build's onearc (QUILLORY_WEB_ONEARC).
set(WEB_DATA_ARCHIVES "${QUILLORY_WEB_DATA}/DATA.ONE" "${QUILLORY_WEB_DATA}/VIDEO.ONE"
    "${QUILLORY_WEB_DATA}/AUDIO.ONE" "${QUILLORY_WEB_DATA}/ONLY.ONE")
add_custom_command(OUTPUT "${QUILLORY_SITE_DIR}/data/files.json"
  COMMAND "${WEB_DIR}/pack-data.sh" "${QUILLORY_WEB_ONEARC}" "${QUILLORY_WEB_DATA}" "${QUILLORY_UI_FONT}"
          "${QUILLORY_UI_FONT}" "${QUILLORY_SITE_DIR}/data"
  DEPENDS "${WEB_DIR}/pack-data.sh" ${WEB_DATA_ARCHIVES}
  COMMENT "Laying out the data set for the page" VERBATIM)
add_custom_target(web_data ALL DEPENDS "${QUILLORY_SITE_DIR}/data/files.json")

# The page itself, and the icons the desktop build draws (QUILLORY_WEB_ICONS).
if(NOT QUILLORY_WEB_ICONS OR NOT EXISTS "${QUILLORY_WEB_ICONS}/512x512/apps/net.ostrevane.Quillory.png")
  message(FATAL_ERROR "Set QUILLORY_WEB_ICONS to the desktop build's icon directory (scripts/web.sh does)")
endif()
set(WEB_PAGE_OUTPUTS)
function(quillory_site_file from to)
  add_custom_command(OUTPUT "${QUILLORY_SITE_DIR}/${to}"
                     COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${QUILLORY_SITE_DIR}/${to}"
                     DEPENDS "${from}" VERBATIM)
  set(WEB_PAGE_OUTPUTS ${WEB_PAGE_OUTPUTS} "${QUILLORY_SITE_DIR}/${to}" PARENT_SCOPE)
endfunction()
foreach(file index.html page.js manifest.json sw.js)
  quillory_site_file("${WEB_DIR}/${file}" ${file})
endforeach()
foreach(size 32 192 512)
  quillory_site_file("${QUILLORY_WEB_ICONS}/${size}x${size}/apps/net.ostrevane.Quillory.png" icon-${size}.png)
endforeach()
add_custom_target(web_page ALL DEPENDS ${WEB_PAGE_OUTPUTS})
