# Runs one automation script on a fresh data directory. The first line of the
# script may hold options for the command: "#! --scene level1 --platform android".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(opts)
if(first MATCHES "^#!(.*)$")
  separate_arguments(opts UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${HELIOPS} --headless --data-dir ${WORK} --config ${WORK}/none.json ${opts} --script ${SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
