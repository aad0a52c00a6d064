# The translations (GNU gettext, text domain "pachislot").
#
# The programs' own texts are marked in the source (_() and N_(), kit.h); po/<language>.po holds
# the translations of one language, po/LINGUAS lists the languages. The build compiles each into
# <build>/share/locale/<language>/LC_MESSAGES/pachislot.mo, where the programs of the build tree
# find them (the same place from their own folder as in an installed tree), and `cmake --install`
# puts them in share/locale/.
#
# `cmake --build build --target update-po` extracts the marked texts into build/po/pachislot.pot
# and merges them into every po/<language>.po (new texts arrive untranslated, for the translator).
# The test po.EveryMessageIsTranslated fails on a marked text without a translation in a
# language, a fuzzy one, or a format that does not match its English (msgfmt --check).
include(GNUInstallDirs)
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)

file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS PACHISLOT_LINGUAS REGEX "^[^#]")
set(PACHISLOT_LOCALE_BUILD_DIR ${CMAKE_BINARY_DIR}/share/locale)
set(_mo_files)
foreach(language IN LISTS PACHISLOT_LINGUAS)
  set(_mo ${PACHISLOT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/pachislot.mo)
  add_custom_command(OUTPUT ${_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACHISLOT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${_mo} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
    COMMENT "Compiling the ${language} translation")
  list(APPEND _mo_files ${_mo})
  install(FILES ${_mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(pachislot_translations ALL DEPENDS ${_mo_files})

# The programs find the translations from their own folder.
file(RELATIVE_PATH PACHISLOT_LOCALE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
target_compile_definitions(pachislot_cli PRIVATE PACHISLOT_LOCALE_FROM_BIN="${PACHISLOT_LOCALE_FROM_BIN}")

set(PACHISLOT_XGETTEXT_ARGS --language=C++ --from-code=UTF-8 --keyword=_ --keyword=N_
    --keyword=TranslatePlural:1,2 --flag=_:1:pass-c-format --add-comments=TRANSLATORS:
    --package-name=pachislot --package-version=${PROJECT_VERSION} --sort-by-file --add-location=file
    --omit-header)
# Lists cross to the script with "|" between their items (a ";" would split the command).
string(REPLACE ";" "|" _xgettext_args "${PACHISLOT_XGETTEXT_ARGS}")
string(REPLACE ";" "|" _linguas "${PACHISLOT_LINGUAS}")
add_custom_target(update-po
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
          -DXGETTEXT=${XGETTEXT} -DMSGMERGE=${MSGMERGE} -DMSGFMT=${MSGFMT} "-DARGS=${_xgettext_args}"
          "-DLINGUAS=${_linguas}" -DUPDATE=ON -P ${CMAKE_SOURCE_DIR}/cmake/check_po.cmake
  COMMENT "Merging the marked texts into po/" VERBATIM)
add_test(NAME po.EveryMessageIsTranslated
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
          -DXGETTEXT=${XGETTEXT} -DMSGMERGE=${MSGMERGE} -DMSGFMT=${MSGFMT} "-DARGS=${_xgettext_args}"
          "-DLINGUAS=${_linguas}" -P ${CMAKE_SOURCE_DIR}/cmake/check_po.cmake)
