# Pictures and other files built into a library as byte arrays.
#
# sb_artwork(TARGET lib HEADER name SCRIPT script.py FILES file...)
#   Runs `python3 script.py <output folder> file...` at build time in assets/ (where a relative
#   SCRIPT is found); the script writes each named file into the output folder. The files are
#   drawn again when the script or the shared helpers in assets/artlib change. Then embeds them as
#   sb_embed does. The library must be a static one (sb_library STATIC while it has no sources).
# sb_embed(TARGET lib HEADER name FILES path...)
#   Generates embedded/<name>.h (on the include path of lib) declaring, in namespace embedded,
#   one function per file, std::span<const std::uint8_t> <Symbol>(), where Symbol is the file name
#   without extension in CamelCase ("check_strip.png" -> CheckStrip), and a source defining them.

# The artwork scripts draw with Pillow, which Debian's own python3 has (python3-pil); a python3
# earlier on PATH (pyenv, a venv) may lack it.
find_program(SB_ARTWORK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SB_ARTWORK_PYTHON)
  find_program(SB_ARTWORK_PYTHON NAMES python3 REQUIRED)
endif()
set(SB_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake)

function(sb_embed_symbol out file)
  get_filename_component(stem ${file} NAME_WE)
  string(REPLACE "-" "_" stem ${stem})
  string(REPLACE "_" ";" parts ${stem})
  set(symbol "")
  foreach(p ${parts})
    string(SUBSTRING ${p} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${p} 1 -1 rest)
    string(APPEND symbol ${first}${rest})
  endforeach()
  set(${out} ${symbol} PARENT_SCOPE)
endfunction()

function(sb_embed)
  cmake_parse_arguments(A "" "TARGET;HEADER" "FILES" ${ARGN})
  set(gen ${CMAKE_BINARY_DIR}/generated)
  set(header ${gen}/embedded/${A_HEADER}.h)
  set(source ${gen}/embedded/${A_HEADER}.cpp)
  set(decls "")
  set(pairs "")
  foreach(f ${A_FILES})
    sb_embed_symbol(sym ${f})
    string(APPEND decls "std::span<const std::uint8_t> ${sym}();\n")
    list(APPEND pairs "${sym}=${f}")
  endforeach()
  file(MAKE_DIRECTORY ${gen}/embedded)
  set(text "// Generated at build time; do not edit.\n#pragma once\n\n#include <cstdint>\n#include <span>\n\nnamespace embedded {\n${decls}}  // namespace embedded\n")
  if(EXISTS ${header})
    file(READ ${header} old)
  else()
    set(old "")
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${header} "${text}")
  endif()
  string(REPLACE ";" "|" pairs_arg "${pairs}")
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} -DHEADER=embedded/${A_HEADER}.h
            "-DPAIRS=${pairs_arg}" -P ${SB_EMBED_SCRIPT}
    DEPENDS ${A_FILES} ${SB_EMBED_SCRIPT}
    COMMENT "Embedding ${A_HEADER}" VERBATIM)
  target_sources(${A_TARGET} PRIVATE ${source})
  # Generated data files name their arrays alike: each is compiled alone.
  set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_include_directories(${A_TARGET} PUBLIC ${gen})
endfunction()

function(sb_artwork)
  cmake_parse_arguments(A "" "TARGET;HEADER;SCRIPT" "FILES" ${ARGN})
  set(assets ${PROJECT_SOURCE_DIR}/assets)
  get_filename_component(script ${A_SCRIPT} ABSOLUTE BASE_DIR ${assets})
  file(GLOB helpers CONFIGURE_DEPENDS ${assets}/artlib/*.py)
  set(dir ${CMAKE_BINARY_DIR}/generated/artwork/${A_HEADER})
  set(outputs "")
  foreach(f ${A_FILES})
    list(APPEND outputs ${dir}/${f})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${SB_ARTWORK_PYTHON} -B ${script} ${dir} ${A_FILES}
    DEPENDS ${script} ${helpers}
    WORKING_DIRECTORY ${assets}
    COMMENT "Drawing ${A_HEADER}" VERBATIM)
  sb_embed(TARGET ${A_TARGET} HEADER ${A_HEADER} FILES ${outputs})
endfunction()
