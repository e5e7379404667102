# Shared part of the two mingw-w64 cross toolchains. SB_TARGET_TRIPLE is set by the including file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${SB_TARGET_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SB_TARGET_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${SB_TARGET_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SB_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Self-contained executables: only system DLLs are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
