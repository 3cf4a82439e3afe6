# Runs PROGRAM --replay JOURNAL --verify in the data set's directory with a
# fresh HOME (no player's files are read or written), then compares its
# output with EXPECTED, or with REFUSED checks that the journal is refused.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK} XDG_CONFIG_HOME=${WORK}/config
          XDG_STATE_HOME=${WORK}/state XDG_DATA_HOME=${WORK}/data
          ${PROGRAM} --replay ${JOURNAL} --verify
  WORKING_DIRECTORY ${DATA}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(REFUSED)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "^quillory: [^\n]+: not a Quillory journal\n$"
     OR NOT output STREQUAL "")
    message(FATAL_ERROR "expected a refusal, got exit ${status}\n${output}\n${errors}")
  endif()
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "exit ${status}\n${errors}\ngot:\n${output}\nexpected:\n${expected}")
endif()
