# Every header compiles on its own (includes what it uses): one generated source per header,
# holding nothing but that header's #include, built as part of the normal build. A header that
# leans on its includer's includes fails here with the name it misses.
option(PACHISLOT_HEADER_CHECK "Compile every header on its own as part of the build" ON)
if(PACHISLOT_HEADER_CHECK)
  file(GLOB_RECURSE _headers CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/tools/*.h ${CMAKE_SOURCE_DIR}/tests/*.h
    ${CMAKE_SOURCE_DIR}/apps/*.h ${CMAKE_SOURCE_DIR}/bench/*.h ${CMAKE_SOURCE_DIR}/fuzz/*.h)
  set(_checks)
  foreach(_header ${_headers})
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_header})
    string(MAKE_C_IDENTIFIER ${_rel} _id)
    set(_check ${CMAKE_BINARY_DIR}/header_check/${_id}.cpp)
    file(CONFIGURE OUTPUT ${_check} CONTENT "#include \"${_header}\"\n" @ONLY)
    list(APPEND _checks ${_check})
  endforeach()
  add_library(pachislot_header_check OBJECT ${_checks})
  target_include_directories(pachislot_header_check PRIVATE
    ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(pachislot_header_check PRIVATE
    PkgConfig::SDL2 PkgConfig::FREETYPE PkgConfig::SNDFILE GTest::gtest)
  target_compile_definitions(pachislot_header_check PRIVATE
    PACHISLOT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PACHISLOT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Only the parse matters: no optimisation.
  target_compile_options(pachislot_header_check PRIVATE -O0)
endif()
