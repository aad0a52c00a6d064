# Installation and the Debian package (docs/packaging.md).
#
# `cmake --install build [--prefix DIR]` puts the programs in games/ (CMAKE_INSTALL_BINDIR, set in
# CMakeLists.txt), the bundled machine in share/pachislot/machines/lantern-tide/ (the programs
# find it, the template and the translations from their own folder, so the tree works wherever it
# lies), the machine pachislot-new copies in share/pachislot/template/, the menu entry, its
# AppStream data and icons, the man pages (gzip -9n), and the copyright file, changelog, README
# and manuals in share/doc/pachislot/. `make package` (cpack) turns the same tree under /usr into
# pachislot_<version>_<arch>.deb in the build folder, lintian-clean without overrides; its
# dependencies are the shared libraries the programs link (found by dpkg-shlibdeps) and the
# IPAGothic font. packaging/ holds the package's changelog (its newest entry gives the version and
# the maintainer) and its machine-readable copyright file.

set(PACHISLOT_PROGRAMS pachislot pachislot-headless pachislot-check pachislot-control-compiler
                       pachislot-par pachislot-payout-sim pachislot-strip-writer pachislot-new)
foreach(program ${PACHISLOT_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The machine without what playing it in the source tree leaves behind.
install(DIRECTORY machine/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pachislot/machines/lantern-tide
        PATTERN "log.txt" EXCLUDE PATTERN "*.sav" EXCLUDE PATTERN "*.sav.tmp" EXCLUDE)
# The tutorial's finished machine, which pachislot-new copies; outside machines/, so that it is
# no machine a player is offered.
install(DIRECTORY examples/tutorial/step4/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pachislot/template
        PATTERN "log.txt" EXCLUDE PATTERN "*.sav" EXCLUDE PATTERN "*.sav.tmp" EXCLUDE)

# The menu entry, its AppStream data (software centres list the game from it) and the icons.
# The entry starts the game by its full path, made when it is installed (games/ is not on every
# desktop's PATH), so that it works in the package and under any --prefix.
set(PACHISLOT_APP_ID io.github.pachislot.pachislot)
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(_game "${CMAKE_INSTALL_BINDIR}/pachislot")
else()
  set(_game "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pachislot")
endif()
install(CODE "set(PACHISLOT_GAME \"${_game}\")
  configure_file(${CMAKE_SOURCE_DIR}/desktop/${PACHISLOT_APP_ID}.desktop.in
                 ${CMAKE_BINARY_DIR}/packaging/${PACHISLOT_APP_ID}.desktop @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PACHISLOT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${PACHISLOT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES desktop/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME pachislot.png)
endforeach()

# The manual pages and the changelog go in compressed (gzip -9n: the same bytes every build).
find_program(GZIP gzip REQUIRED)
file(GLOB PACHISLOT_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[16])
set(_gzipped)
foreach(page ${PACHISLOT_MAN_PAGES} ${CMAKE_SOURCE_DIR}/packaging/changelog)
  get_filename_component(_name ${page} NAME)
  set(_out ${CMAKE_BINARY_DIR}/packaging/${_name}.gz)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_BINARY_DIR}/packaging/${_name}
    COMMAND ${GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/${_name}
    DEPENDS ${page} VERBATIM)
  list(APPEND _gzipped ${_out})
  string(REGEX MATCH "[16]$" _section ${_name})
  if(_section)
    install(FILES ${_out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${_section})
  endif()
endforeach()
add_custom_target(pachislot_gzipped_docs ALL DEPENDS ${_gzipped})

# share/doc/pachislot: the copyright file (machine-readable, with the licence of LICENSE), the
# changelog (changelog.gz: the project packages itself), the README and the manuals of docs/.
install(FILES packaging/copyright README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The maintainer and the version come from the newest entry of packaging/changelog, so that the
# package, its changelog and the project agree.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog _changelog)
list(GET _changelog 0 _newest)
string(REGEX MATCH "^pachislot \\(([^)]+)\\)" _ ${_newest})
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog:1: error: the newest entry is version \"${CMAKE_MATCH_1}\", the project ${PROJECT_VERSION}")
endif()
list(FILTER _changelog INCLUDE REGEX "^ -- ")
list(GET _changelog 0 _trailer)
string(REGEX MATCH "^ -- ([^<]+<[^>]+>)  " _ "${_trailer}")
set(PACHISLOT_MAINTAINER "${CMAKE_MATCH_1}")
file(STRINGS ${CMAKE_SOURCE_DIR}/desktop/${PACHISLOT_APP_ID}.metainfo.xml _release REGEX "<release ")
list(GET _release 0 _release)
if(NOT _release MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "desktop/${PACHISLOT_APP_ID}.metainfo.xml: error: the newest release is not ${PROJECT_VERSION}: ${_release}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pachislot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PACHISLOT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese pachislot machine simulator")
# Lines under 80 columns; the summary is the first line of the package's description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Play a Japanese pachislot machine: three reels, the bets, a lever and stop\n"
       "buttons, bonus and replay-time modes, a scripted show and an in-game menu.\n"
       "Every machine is a folder of data files; the package brings the machine\n"
       "Lantern Tide, a headless driver and the tools for machine authors.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/pachislot/pachislot)
# The staged tree is installed under DESTDIR with the prefix /usr, so that what the install rules
# make from the prefix (the menu entry's full path) names /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# The package test builds the package (cpack) once and plays the unpacked package; it is left out
# of the sanitizer and fuzz builds, whose programs are not what a player installs.
if(NOT SANITIZE AND NOT PACHISLOT_FUZZ)
  add_test(NAME package.Build COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  add_test(NAME package.InstalledGamePlays
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/installed_game.sh ${CMAKE_BINARY_DIR})
  # lintian finds no error or warning in the package; its AppStream data and menu entry validate.
  # Each skips itself when its tools are missing (scripts/install-deps installs them).
  add_test(NAME package.LintianClean
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/lintian_clean.sh ${CMAKE_BINARY_DIR})
  add_test(NAME package.MetainfoValid
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/metainfo_valid.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.Build PROPERTIES FIXTURES_SETUP package TIMEOUT 600)
  set_tests_properties(package.InstalledGamePlays PROPERTIES FIXTURES_REQUIRED package TIMEOUT 300)
  set_tests_properties(package.LintianClean package.MetainfoValid PROPERTIES
                       FIXTURES_REQUIRED package TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
