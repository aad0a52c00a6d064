# The browser build (emcmake cmake -S . -B build-web -DPACHISLOT_WEB_SYSROOT=DIR): the same
# sources as the native program but the SDL backend and the native-only pieces, linked with the
# libraries that scripts/web-sysroot built from Debian's sources. No SDL, X11, fontconfig or
# GoogleTest is looked up. The result in build-web/: index.html, pachislot.js, pachislot.wasm,
# pachislot.data (the bundled machine and the font cut to its characters), pachislot-audio.js
# and fonts/ipag.ttf (the whole font, which the page loads for any other machine).
set(PACHISLOT_WEB_SYSROOT "" CACHE PATH "The sysroot of scripts/web-sysroot")
if(NOT EXISTS "${PACHISLOT_WEB_SYSROOT}/lib/libpng16.a")
  message(FATAL_ERROR "PACHISLOT_WEB_SYSROOT must name the folder scripts/web-sysroot printed")
endif()
set(PACHISLOT_WEB_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH
    "The font file shipped as fonts/ipag.ttf and, cut, in the data (fonts-ipafont-gothic)")
set(PACHISLOT_WEB_KEY_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf" CACHE FILEPATH
    "The proportional face of the program's key names, cut like the other (fonts-ipafont-gothic)")
set(PACHISLOT_WEB_MACHINE "${CMAKE_SOURCE_DIR}/machine" CACHE PATH "The machine bundled with the page")

# SIMD and wasm exceptions: a frame costs about a third of what it costs without SIMD. No threads:
# they need cross-origin isolation headers that plain static hosts do not send.
set(_web_flags -msimd128 -fwasm-exceptions)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-Wall -Wextra -Wno-unused-parameter ${_web_flags})

file(GLOB _platform CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER _platform EXCLUDE REGEX "/(backend_sdl|x11_window|picture_decode_sdl|screenshot_png_sdl|font_match_fontconfig|sound_vorbis|language)\\.cpp$")
file(GLOB _platform_web CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
set(_sources ${_platform} ${_platform_web})
foreach(layer data effect slot render menu controltest app)
  file(GLOB _layer CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  list(APPEND _sources ${_layer})
endforeach()
# Of the command line only the text columns, which the machine list lines up with.
list(APPEND _sources ${CMAKE_SOURCE_DIR}/src/cli/TextColumns.cpp)

add_executable(pachislot ${_sources} ${CMAKE_SOURCE_DIR}/apps/web_main.cpp)
set_target_properties(pachislot PROPERTIES SUFFIX ".js")
target_include_directories(pachislot PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(pachislot SYSTEM PRIVATE ${PACHISLOT_WEB_SYSROOT}/include
                           ${PACHISLOT_WEB_SYSROOT}/include/freetype2 /usr/include/stb)
target_compile_definitions(pachislot PRIVATE PACHISLOT_MACHINES_FROM_BIN="../share/pachislot/machines")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/CommandLine.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS PACHISLOT_VERSION="${PROJECT_VERSION}")
foreach(lib archive sndfile freetype png16 deflate z)
  target_link_libraries(pachislot PRIVATE ${PACHISLOT_WEB_SYSROOT}/lib/lib${lib}.a)
endforeach()

set(_web ${CMAKE_SOURCE_DIR}/web)

# The font in the data holds only the characters the bundled machine and the program show
# (scripts/web-font-cut says which); the whole font lies beside the page for other machines.
set(_cut_font ${CMAKE_BINARY_DIR}/font/ipag-cut.ttf)
file(GLOB_RECURSE _cut_inputs CONFIGURE_DEPENDS ${PACHISLOT_WEB_MACHINE}/*.csv ${PACHISLOT_WEB_MACHINE}/*.act
     ${PACHISLOT_WEB_MACHINE}/*.font ${PACHISLOT_WEB_MACHINE}/*.txt ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/po/*.po)
add_custom_command(OUTPUT ${_cut_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-font-cut ${PACHISLOT_WEB_FONT} ${_cut_font} ${PACHISLOT_WEB_MACHINE}
          ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/po
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font-cut ${PACHISLOT_WEB_FONT} ${_cut_inputs}
  COMMENT "Cutting the font to the characters the page shows")
# The key names of the program's own screens are drawn in IPA P Gothic: cut to the same characters.
set(_cut_key_font ${CMAKE_BINARY_DIR}/font/ipagp-cut.ttf)
add_custom_command(OUTPUT ${_cut_key_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-font-cut ${PACHISLOT_WEB_KEY_FONT} ${_cut_key_font} ${PACHISLOT_WEB_MACHINE}
          ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/po
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font-cut ${PACHISLOT_WEB_KEY_FONT} ${_cut_inputs}
  COMMENT "Cutting the key names' font to the characters the page shows")
add_custom_target(pachislot-cut-font DEPENDS ${_cut_font} ${_cut_key_font})

# The translations, as the native build compiles them (cmake/po.cmake), under /locale in the data.
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS _linguas REGEX "^[^#]")
set(_mo_files)
foreach(language IN LISTS _linguas)
  set(_mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/pachislot.mo)
  add_custom_command(OUTPUT ${_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${_mo} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po)
  list(APPEND _mo_files ${_mo})
endforeach()
add_custom_target(pachislot-translations DEPENDS ${_mo_files})
add_dependencies(pachislot pachislot-translations)
add_dependencies(pachislot pachislot-cut-font)
target_link_options(pachislot PRIVATE ${_web_flags} -O2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=2147483648 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString','stringToUTF8','lengthBytesUTF8','ccall']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--pre-js ${_web}/pachislot-pre.js"
  "SHELL:--preload-file ${PACHISLOT_WEB_MACHINE}@/machines/lantern-tide"
  "SHELL:--preload-file ${_cut_font}@/fonts/ipag-cut.ttf"
  "SHELL:--preload-file ${_cut_key_font}@/fonts/ipagp-cut.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/locale")
set_property(TARGET pachislot APPEND PROPERTY LINK_DEPENDS ${_web}/pachislot-pre.js ${_cut_font} ${_cut_key_font}
             ${_mo_files})

# The page and the audio worklet beside the program.
foreach(f index.html pachislot-audio.js)
  configure_file(${_web}/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
configure_file(${PACHISLOT_WEB_FONT} ${CMAKE_BINARY_DIR}/fonts/ipag.ttf COPYONLY)
