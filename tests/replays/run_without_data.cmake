# Runs PROGRAM --replay JOURNAL --verify in an empty directory, where none of
# the game's data can be read (unless installed in INSTALLED: then skipped).
# The check must end at once, say which file it missed and exit with 1; the
# replay's lines may still be printed.
if(EXISTS ${INSTALLED})
  message("skipped: the game's data are installed in ${INSTALLED}")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK} XDG_CONFIG_HOME=${WORK}/config
          XDG_STATE_HOME=${WORK}/state XDG_DATA_HOME=${WORK}/data
          ${PROGRAM} --replay ${JOURNAL} --verify
  WORKING_DIRECTORY ${WORK}/empty
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 1 OR NOT errors MATCHES "Error reading file: CLICK.WAV\n"
   OR NOT errors MATCHES "quillory: [^\n]+: the game's data file [^\n]+ could not be read\n$")
  message(FATAL_ERROR "expected exit 1 naming the missing data, got exit ${status}\n${output}\n${errors}")
endif()
