# Installs the build into a fresh prefix, checks what is there (the validators pass on the
# desktop entry and the AppStream metainfo, the icons have the sizes their folders say, the
# man page reads without warnings), then runs the installed game headless from a folder that
# has nothing of the game in it, and checks it found its data beside itself.
#   cmake -DBUILD=DIR -DWORK=DIR -P install_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/installed_checks.cmake)

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

heliops_check_installed_tree(${prefix} ${prefix}/share/man/man6/heliops.6.gz)
heliops_run_installed(${prefix}/bin/heliops ${prefix}/share/heliops ${WORK})
message(STATUS "installed to ${prefix}: the files, the validators and a run from another folder all pass")
