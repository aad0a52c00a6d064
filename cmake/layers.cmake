# The layers above the kit, lowest first, each linked only with the layers below it. A layer
# joins the build once its folder holds sources.
# `cli` is the command line of every program (the game, the driver and the tools).
set(PACHISLOT_LAYERS cli data effect slot render menu controltest app)
foreach(layer IN LISTS PACHISLOT_LAYERS)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  if(_sources)
    set(_deps pachislot_platform)
    foreach(lower IN LISTS PACHISLOT_LAYERS)
      if(lower STREQUAL layer)
        break()
      endif()
      if(TARGET pachislot_${lower})
        list(APPEND _deps pachislot_${lower})
      endif()
    endforeach()
    list(REVERSE _deps)
    pachislot_library(pachislot_${layer} ${layer} ${_deps})
  endif()
endforeach()
# `--version` of every program prints the project's version.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/cli/OptionTable.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS PACHISLOT_VERSION="${PROJECT_VERSION}")

# The same order over the includes: an include of a higher layer fails this test (a header-only
# include would still link).
add_test(NAME layers.IncludesPointDown
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DLAYERS=${PACHISLOT_LAYERS}"
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
