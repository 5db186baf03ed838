# Runs the playing bot once through the build list on a fresh data directory; fails on a
# non-zero exit (a finding, a scene of the list not played, a sanitizer report) or when a road
# that writes progress was not won.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${HELIOPS} --bot ${SECONDS} --seed ${SEED} --data-dir ${WORK} --config ${WORK}/none.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the bot exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
string(REGEX MATCHALL "\"round\":1,\"scene\"" visits "${out}")
list(LENGTH visits n)
if(n EQUAL 0)
  message(FATAL_ERROR "the bot played no scene\nstdout:\n${out}\nstderr:\n${err}")
endif()
# Every road that writes progress was taken and won (the bot fails a scene it did not play).
if(NOT err MATCHES "roads won ([0-9]+) of ([0-9]+)" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_2 LESS 4)
  message(FATAL_ERROR "the bot did not win every road\nstderr:\n${err}")
endif()
message(STATUS "${n} scenes played\n${err}")
