# What `cmake --install` puts under a prefix, and the .deb `cpack -G DEB` makes of it.
# The game finds its data beside the executable (bin/../share/heliops), so the tree can go
# to any prefix; no path of this build is compiled in.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(HELIOPS_APP_ID com.heliops.game)
set(HELIOPS_FONT_NAME DejaVuSans.ttf)
find_file(HELIOPS_FONT ${HELIOPS_FONT_NAME} PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(HELIOPS_FONT_COPYRIGHT copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)

# The game's data, staged beside the built executable too, so a build-folder run finds the
# same files the installed one does.
set(stage ${CMAKE_BINARY_DIR}/src/app/data)
set(icon_sizes 32 64 128 256)
set(icons ${stage}/icons/heliops.svg)
foreach(size IN LISTS icon_sizes)
  list(APPEND icons ${stage}/icons/heliops-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icons}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_icons.py ${stage}/icons ${icon_sizes}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_icons.py
  COMMENT "Drawing the game's icons")
add_custom_command(
  OUTPUT ${stage}/fonts/${HELIOPS_FONT_NAME}
  COMMAND ${CMAKE_COMMAND} -E copy ${HELIOPS_FONT} ${stage}/fonts/${HELIOPS_FONT_NAME}
  DEPENDS ${HELIOPS_FONT})

# The committed models (made by the scripts in assets/src).
file(GLOB model_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/models/*.glb)
set(staged_models)
foreach(m IN LISTS model_files)
  get_filename_component(n ${m} NAME)
  add_custom_command(OUTPUT ${stage}/models/${n} COMMAND ${CMAKE_COMMAND} -E copy ${m} ${stage}/models/${n} DEPENDS ${m})
  list(APPEND staged_models ${stage}/models/${n})
endforeach()

set(man ${CMAKE_BINARY_DIR}/packaging/heliops.6)
add_custom_command(
  OUTPUT ${man} ${man}.gz
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_manpage.py ${CMAKE_SOURCE_DIR}/README.md
          ${PROJECT_VERSION} ${man}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_manpage.py ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Writing the man page from the README")

set(metainfo ${CMAKE_BINARY_DIR}/packaging/${HELIOPS_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${HELIOPS_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)

add_custom_target(heliops_data ALL DEPENDS ${icons} ${stage}/fonts/${HELIOPS_FONT_NAME} ${staged_models} ${man} ${man}.gz)
add_dependencies(heliops heliops_data)

set(data_dir ${CMAKE_INSTALL_DATADIR}/heliops)
install(TARGETS heliops RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${stage}/ DESTINATION ${data_dir})
if(HELIOPS_FONT_COPYRIGHT)
  install(FILES ${HELIOPS_FONT_COPYRIGHT} DESTINATION ${data_dir}/fonts RENAME COPYRIGHT-DejaVu)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${HELIOPS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS icon_sizes)
  install(FILES ${stage}/icons/heliops-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${HELIOPS_APP_ID}.png)
endforeach()
install(FILES ${stage}/icons/heliops.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${HELIOPS_APP_ID}.svg)
install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: its Depends are worked out by dpkg-shlibdeps from the libraries the game links.
set(CPACK_PACKAGE_NAME heliops)
set(CPACK_PACKAGE_VENDOR "Heliops Games")
set(CPACK_PACKAGE_CONTACT "Heliops Games <games@heliops.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "helicopter, commando and arcade jet action game")
set(CPACK_PACKAGE_DESCRIPTION
    "Heliops is a single-player 3D action game: fly attack helicopters through ten missions, fight a commando campaign on foot, and fly endless arcade jet sorties.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://heliops.example.com/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy opens OpenGL (GLX or EGL) itself at run time, so no linked library names it; the
# drivers are Mesa's unless the machine has its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)
