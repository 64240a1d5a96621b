# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (POSIX threads) and windres.
# cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=tools/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ASISTELO_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ASISTELO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ASISTELO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ASISTELO_MINGW}-windres)

# Headers and libraries come from the mingw-w64 sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ASISTELO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

