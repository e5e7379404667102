# GoogleTest and GoogleMock, built for the target from Debian's source package.
set(SB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${SB_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found at ${SB_GTEST_SOURCE}: run scripts/setup.sh")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${SB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# The Wine prefix (and so the Wine server and X display) of the programs that drive the pointer and
# keyboard: apart from the one every other test program shares (scripts/wine-run's default).
# The 32-bit programs have prefixes of their own (made by the 32-bit Wine).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(sb_input_prefix_name wine-prefix-x86-input)
else()
  set(sb_input_prefix_name wine-prefix-input)
endif()
# A plain variable, not a cached one: a build folder configured before the 32-bit programs had
# their own prefix kept the 64-bit one in its cache, and the 32-bit Wine cannot use that prefix.
set(SB_INPUT_WINEPREFIX ${PROJECT_SOURCE_DIR}/build/${sb_input_prefix_name})
