# The layer order, checked over the sources: run as `cmake -DSOURCE_DIR=<checkout>
# -DLAYERS=<lowest;...;highest> -P check_layers.cmake` (the ctest layers.IncludesPointDown).
#
# A file of src/<layer>/ may include headers of its own layer and of the layers listed before it;
# outside src/platform/ the kit is reached only through platform/kit.h. Every include that breaks
# this is printed as `file:line: error: text` and the check fails. The link order alone does not
# catch it: a header-only include of a higher layer compiles and links.
cmake_minimum_required(VERSION 3.16)

set(_ranks platform ${LAYERS})
set(_violations 0)
foreach(layer IN LISTS LAYERS ITEMS platform)
  list(FIND _ranks ${layer} _own)
  file(GLOB _files ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(file IN LISTS _files)
    file(STRINGS ${file} _lines)
    set(_line 0)
    foreach(text IN LISTS _lines)
      math(EXPR _line "${_line} + 1")
      if(NOT text MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([A-Za-z_]+)/([^>\"]+)[>\"]")
        continue()
      endif()
      set(_folder ${CMAKE_MATCH_1})
      set(_header ${CMAKE_MATCH_2})
      list(FIND _ranks ${_folder} _theirs)
      if(_theirs LESS 0)
        continue()  # not a layer of src/ (a system or library header)
      endif()
      file(RELATIVE_PATH _where ${SOURCE_DIR} ${file})
      if(_theirs GREATER _own)
        message("${_where}:${_line}: error: ${layer}/ includes ${_folder}/${_header}, a layer above it")
        math(EXPR _violations "${_violations} + 1")
      elseif(_folder STREQUAL "platform" AND NOT layer STREQUAL "platform" AND NOT _header STREQUAL "kit.h")
        message("${_where}:${_line}: error: ${layer}/ includes platform/${_header}; outside the kit only platform/kit.h")
        math(EXPR _violations "${_violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_violations GREATER 0)
  message(FATAL_ERROR "${_violations} include(s) break the layer order (cmake/layers.cmake)")
endif()
message(STATUS "every include of src/ points to its own layer or one below it")
