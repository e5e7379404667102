# 32-bit Windows build: the shipped program, and its tests.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SB_TARGET_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
# Floats computed in SSE registers like the x86_64 build (no x87 excess precision); Windows may call
# our callbacks with a 4-byte aligned stack, so realign where SSE spills need it.
set(CMAKE_C_FLAGS_INIT   "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
