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
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE sb_options ${A_DEPENDS})
  endif()
endfunction()

# sb_tests(NAME [SERIAL] [DEPENDS lib...] [LOCK resource...] [TIMEOUT s]): one GoogleTest program of every
# *_test.cpp in the current folder; each test case becomes a ctest test, run under the emulator.
# LOCK names resources (the X display's keyboard, the audio device...) that cases of programs
# sharing it must not use at the same time. SERIAL runs each case with no other test beside it
# (cases that type on the X keyboard: any window another test shows may take the focus).
function(sb_tests name)
  cmake_parse_arguments(A "SERIAL" "TIMEOUT" "DEPENDS;LOCK" ${ARGN})
  if(NOT SB_BUILD_TESTS)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE sb_options sb_test_support ${A_DEPENDS} gmock_main)
  set(props TIMEOUT ${A_TIMEOUT})
  if(A_LOCK)
    list(JOIN A_LOCK "," locks)
    list(APPEND props RESOURCE_LOCK "${locks}")
  endif()
  if(A_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${name}." PROPERTIES ${props})
endfunction()

# sb_tool(NAME SOURCES... [DEPENDS lib...]): a console program (benchmarks, build-time generators).
function(sb_tool name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE sb_options ${A_DEPENDS})
endfunction()
