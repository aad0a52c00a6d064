# Installation and the Debian package.
#
# `cmake --install build [--prefix DIR]` puts the programs in bin/, the bundled machine in
# share/pachislot/machines/lantern-tide/ (the programs find it from their own folder, so the tree
# works wherever it lies), the machine pachislot-new copies in share/pachislot/template/, the menu
# entry and its icons, the man pages, and the licence, README and authoring manual in
# share/doc/pachislot/. `make package` (cpack) turns the same tree under /usr into
# pachislot_<version>_<arch>.deb in the build folder; its dependencies are the shared libraries
# the programs link (found by dpkg-shlibdeps) and the IPAGothic font.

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

install(FILES desktop/pachislot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES desktop/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME pachislot.png)
endforeach()

install(FILES man/pachislot.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
file(GLOB PACHISLOT_TOOL_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
install(FILES ${PACHISLOT_TOOL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pachislot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "pachislot maintainers <pachislot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pachislot machine simulator")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A pachislot machine simulator: three reels, bets, a lever and stop buttons, bonus and RT\n"
       "modes, a scripted show and an in-game menu. Every machine is a folder of data files; the\n"
       "package brings the machine Lantern Tide and the tools for machine authors.")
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
  set_tests_properties(package.Build PROPERTIES FIXTURES_SETUP package TIMEOUT 600)
  set_tests_properties(package.InstalledGamePlays PROPERTIES FIXTURES_REQUIRED package TIMEOUT 300)
endif()
