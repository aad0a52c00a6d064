# Extracts the marked texts of the programs into BINARY_DIR/po/pachislot.pot, then, for each
# language of LINGUAS, either merges them into po/<language>.po (UPDATE) or fails when the
# language lacks a translation of one of them, has a fuzzy one, or one whose format differs.
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" LINGUAS "${LINGUAS}")
file(GLOB_RECURSE _sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/apps/*.cpp
     ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)
list(SORT _sources)
set(_dir ${BINARY_DIR}/po)
file(MAKE_DIRECTORY ${_dir})
string(REPLACE ";" "\n" _list "${_sources}")
file(WRITE ${_dir}/POTFILES "${_list}\n")
set(_pot ${_dir}/pachislot.pot)
file(REMOVE ${_pot})
execute_process(COMMAND ${XGETTEXT} ${ARGS} -f ${_dir}/POTFILES -o ${_pot}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed (${_rc})")
endif()

set(_failed "")
foreach(language IN LISTS LINGUAS)
  set(_po ${SOURCE_DIR}/po/${language}.po)
  if(UPDATE)
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --sort-by-file --add-location=file ${_po} ${_pot}
                    RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "msgmerge failed on po/${language}.po")
    endif()
    # Texts no longer in the source leave the file (git keeps their history).
    execute_process(COMMAND msgattrib --no-obsolete --sort-by-file --add-location=file -o ${_po} ${_po})
    continue()
  endif()
  set(_merged ${_dir}/${language}.merged.po)
  execute_process(COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching -o ${_merged} ${_po} ${_pot}
                  RESULT_VARIABLE _rc)
  execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${_merged}
                  RESULT_VARIABLE _fmt ERROR_VARIABLE _stats OUTPUT_VARIABLE _out)
  string(STRIP "${_stats}" _stats)
  message(STATUS "po/${language}.po: ${_stats}")
  if(NOT _rc EQUAL 0 OR NOT _fmt EQUAL 0 OR _stats MATCHES "untranslated|fuzzy")
    # Name the texts that lack a translation, at their place in the source.
    execute_process(COMMAND ${MSGMERGE} --quiet -o ${_merged} ${_po} ${_pot})
    execute_process(COMMAND msgattrib --only-fuzzy --no-obsolete ${_merged} OUTPUT_VARIABLE _fuzzy)
    execute_process(COMMAND msgattrib --untranslated --no-obsolete ${_merged} OUTPUT_VARIABLE _missing)
    message("${_stats}\nWithout a translation in po/${language}.po:\n${_missing}\nFuzzy:\n${_fuzzy}")
    string(APPEND _failed " ${language}")
  endif()
endforeach()
if(_failed)
  message(FATAL_ERROR "messages without a translation in:${_failed} (run `cmake --build build --target update-po`, then translate po/<language>.po)")
endif()
