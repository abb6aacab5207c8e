# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix-threads compiler of
# g++-mingw-w64-x86-64-posix), every program linked -static: one .exe that needs no DLL
# beside it. Tests run under Debian's wine64.
#   cmake -S . -B build-windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# tools/wine/wine_ctest.sh runs the tests on an X server and in a Wine prefix of their own.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELMARIN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELMARIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELMARIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELMARIN_MINGW_TRIPLET}-windres)

# Libraries, headers and CMake packages come from the target's tree only (a host
# GoogleTest or Qt must never be picked up); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELMARIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ and winpthread run times linked in, no libstdc++-6.dll or libwinpthread-1.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 runs the 64-bit programs directly; /usr/bin/wine is a wrapper that
# looks for the 32-bit loader first.
find_program(ZELMARIN_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZELMARIN_WINE)
  find_program(ZELMARIN_WINE NAMES wine NO_CMAKE_FIND_ROOT_PATH)
endif()
if(ZELMARIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELMARIN_WINE})
endif()
