# Helpers that turn a source folder into a library, a test program or a tool.
# A new source file in a module's folder is picked up by the next build (globs re-check at build time).

# Compile options every target of the project shares.
add_library(sb_options INTERFACE)
target_compile_features(sb_options INTERFACE cxx_std_20)
target_compile_definitions(sb_options INTERFACE
  _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX STRICT _CRT_SECURE_NO_WARNINGS)
target_compile_options(sb_options INTERFACE
  -finput-charset=UTF-8 -fexec-charset=GBK
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>
  $<$<BOOL:${SB_WERROR}>:-Werror>)
target_include_directories(sb_options INTERFACE ${PROJECT_SOURCE_DIR})

# Unity builds: the files of a library or test program are compiled a batch at a time, so the
# system, standard and framework headers are parsed once per batch instead of once per file (most of
# a file's build time; the whole build takes a fraction of the time on a machine of few cores). A
# file's anonymous namespace and static names are therefore shared with the other files of its batch:
# names local to a file must not clash with another file's of the same folder. GCC's
# -Wsubobject-linkage takes the included files for headers and warns of every template that sees a
# type of the anonymous namespace; it says nothing about such code in a unity build.
option(SB_UNITY "Compile each library and test program in batches of files (unity build)" ON)
set(SB_UNITY_BATCH 16 CACHE STRING "Files per batch of a unity build")
function(sb_unity target)
  if(NOT SB_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SB_UNITY_BATCH})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endfunction()

# The test programs and their helpers: optimised less than the program (-O1: their code only drives
# the program's, which the libraries build at -O2; a quarter less compile time), and with
# a precompiled header: the test framework, the system and the standard headers nearly every test
# file includes are parsed once per build instead of once per batch of files. Headers that come
# from a precompiled one lose their standing as system headers for GCC's late warnings: it then
# reports its known false positives (-Warray-bounds, -Wstringop-*) from the inline string copies of
# libstdc++ and mingw's wchar.h in test tables of strings. Those three warnings are left out of the
# test programs only; the program's own code keeps every warning.
option(SB_PCH "Precompile the test framework, system and standard headers of the test programs" ON)
function(sb_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  sb_unity(${target})
  if(NOT SB_PCH)
    return()
  endif()
  # One precompiled header for all of them, made with the first (the shared test helpers): the
  # others compile with the same flags and reuse it.
  if(target STREQUAL "sb_test_support")
    target_precompile_headers(${target} PRIVATE
      <windows.h> <algorithm> <cstdint> <functional> <memory> <optional> <string> <vector>
      <gtest/gtest.h> <gmock/gmock.h>)
  else()
    target_precompile_headers(${target} REUSE_FROM sb_test_support)
  endif()
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
endfunction()

# sb_library(NAME [STATIC] [DEPENDS lib...]): a static library of every .cpp/.c in the current
# folder except main.cpp. While the folder has no sources yet it is an interface library of its
# dependencies, unless STATIC is given: a folder that gets generated sources (sb_artwork, sb_embed)
# is a static library from the start.
function(sb_library name)
  cmake_parse_arguments(A "STATIC" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs OR A_STATIC)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC sb_options ${A_DEPENDS})
    sb_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE sb_options ${A_DEPENDS})
  endif()
endfunction()

# sb_tests(NAME [SERIAL] [SHARDS n] [COST s] [DEPENDS lib...] [LOCK resource...] [TIMEOUT s]
#          [FOLDERS sub...]):
# one GoogleTest program of every *_test.cpp in the current folder (and in the FOLDERS below it),
# run under Wine through scripts/test-program. The program runs once per shard: every case of a
# shard in one process, one after the other, so a case must neither rely on nor break what another
# case leaves behind.
# SHARDS splits a long program into that many ctest tests (GoogleTest's own sharding), which run
# side by side; COST (about the seconds a shard takes) lets ctest start the long ones first.
# LOCK names resources (the X display, the audio device...) that programs sharing them must not
# use at the same time. SERIAL is for programs that drive the pointer and keyboard of an X display
# (xdotool) and need the focus to themselves: they run one at a time in a Wine prefix of their own,
# on an X display of its own, beside the other tests (no window of another program can take the
# focus there). TIMEOUT (seconds) bounds one shard, times SB_TEST_TIMEOUT_SCALE (for a run in an
# emulated machine, scripts/test.sh --x86-vm).
# Every run leaves GoogleTest's XML report in <build>/test-results, which scripts/test.sh counts.
set(SB_TEST_TIMEOUT_SCALE 1 CACHE STRING "Factor of every test program's time limit")
function(sb_tests name)
  cmake_parse_arguments(A "SERIAL" "TIMEOUT;SHARDS;COST" "DEPENDS;LOCK;FOLDERS" ${ARGN})
  if(NOT SB_BUILD_TESTS)
    return()
  endif()
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(folder IN LISTS A_FOLDERS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(NOT srcs)
    return()
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  math(EXPR A_TIMEOUT "${A_TIMEOUT} * ${SB_TEST_TIMEOUT_SCALE}")
  if(NOT A_COST)
    set(A_COST 10)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE sb_options sb_test_support ${A_DEPENDS} gmock_main)
  sb_test_code(${name})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/test-program)
  set(props TIMEOUT ${A_TIMEOUT} COST ${A_COST})
  set(env "")
  if(A_SERIAL)
    list(APPEND props RESOURCE_LOCK input_prefix)
    list(APPEND env "WINEPREFIX=${SB_INPUT_WINEPREFIX}")
  else()
    # One Wine prefix (server, desktop, Xvfb) of the run's slots to itself while it runs, when the
    # run hands out slots (scripts/test.sh): no window of a program running beside it can take its
    # activation, focus or pointer.
    list(APPEND props RESOURCE_GROUPS "wine:1")
    if(A_LOCK)
      list(JOIN A_LOCK "," locks)
      list(APPEND props RESOURCE_LOCK "${locks}")
    endif()
  endif()
  set(results ${CMAKE_BINARY_DIR}/test-results)
  math(EXPR last "${A_SHARDS} - 1")
  foreach(i RANGE ${last})
    if(A_SHARDS GREATER 1)
      set(test ${name}.${i})
    else()
      set(test ${name})
    endif()
    # The program sees the report's path through Wine, where the Unix root is drive Z:.
    add_test(NAME ${test} COMMAND ${name} --gtest_output=xml:Z:${results}/${test}.xml)
    set(shard_env ${env} GTEST_TOTAL_SHARDS=${A_SHARDS} GTEST_SHARD_INDEX=${i})
    set_tests_properties(${test} PROPERTIES ${props} ENVIRONMENT "${shard_env}")
  endforeach()
endfunction()

# sb_tool(NAME SOURCES... [DEPENDS lib...]): a console program (benchmarks, build-time generators).
function(sb_tool name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE sb_options ${A_DEPENDS})
endfunction()
