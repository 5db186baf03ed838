# Builds the .deb with cpack, checks its control fields (Depends are the runtime packages of the
# libraries the game links, never a -dev package) and its file list, then unpacks it and runs
# the unpacked game from an empty folder the way the installed package would run.
#   cmake -DBUILD=DIR -DWORK=DIR -DVERSION=X.Y.Z -P package_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/installed_checks.cmake)

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -G DEB -B ${WORK}/out
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB made ${n} packages (status ${rc}):\n${out}")
endif()

function(field name out)
  execute_process(COMMAND dpkg-deb -f ${debs} ${name} OUTPUT_VARIABLE v RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -f ${name} failed")
  endif()
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

set(problems)
foreach(pair "Package=heliops" "Version=${VERSION}" "Section=games" "Architecture=amd64")
  string(REPLACE "=" ";" kv ${pair})
  list(GET kv 0 k)
  list(GET kv 1 want)
  field(${k} got)
  if(k STREQUAL "Architecture")
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE want OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT got STREQUAL want)
    list(APPEND problems "${k} is '${got}', not '${want}'")
  endif()
endforeach()
field(Maintainer maintainer)
if(maintainer STREQUAL "")
  list(APPEND problems "no Maintainer")
endif()

# The runtime packages behind what the game links: its window and input, text, GL loader,
# store, physics and the C and C++ runtimes; and the OpenGL its loader opens.
field(Depends depends)
foreach(pkg libsdl2-2.0-0 libsdl2-ttf-2.0-0 libepoxy0 libsqlite3-0 libbullet libc6 libstdc\\+\\+6 libgl1 libegl1)
  if(NOT depends MATCHES "(^|, )${pkg}")
    list(APPEND problems "Depends lacks ${pkg}: ${depends}")
  endif()
endforeach()
if(depends MATCHES "-dev")
  list(APPEND problems "Depends names a -dev package: ${depends}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
string(REGEX MATCHALL "\\./[^\n]*" paths "${listing}")
foreach(p IN LISTS paths)
  if(NOT p MATCHES "^\\./usr/")
    list(APPEND problems "a file outside /usr: ${p}")
  endif()
  if(p MATCHES "${BUILD}")
    list(APPEND problems "a build path in the package: ${p}")
  endif()
endforeach()
foreach(want usr/bin/heliops usr/share/applications/com.heliops.game.desktop
             usr/share/metainfo/com.heliops.game.metainfo.xml usr/share/man/man6/heliops.6.gz
             usr/share/heliops/fonts/DejaVuSans.ttf usr/share/icons/hicolor/scalable/apps/com.heliops.game.svg
             usr/share/icons/hicolor/32x32/apps/com.heliops.game.png
             usr/share/icons/hicolor/256x256/apps/com.heliops.game.png)
  if(NOT listing MATCHES "\\./${want}\n")
    list(APPEND problems "the package has no /${want}")
  endif()
endforeach()
if(NOT listing MATCHES "-rwxr-xr-x [^\n]* \\./usr/bin/heliops\n")
  list(APPEND problems "/usr/bin/heliops is not an executable file")
endif()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "the .deb:\n  ${text}")
endif()

execute_process(COMMAND dpkg-deb -x ${debs} ${WORK}/root RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
heliops_check_installed_tree(${WORK}/root/usr ${WORK}/root/usr/share/man/man6/heliops.6.gz)
heliops_run_installed(${WORK}/root/usr/bin/heliops ${WORK}/root/usr/share/heliops ${WORK})
message(STATUS "${debs}: control fields, file list and an unpacked run all pass")
