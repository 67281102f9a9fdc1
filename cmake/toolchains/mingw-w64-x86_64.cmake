# Cross-building for 64-bit Windows with Debian's mingw-w64, the POSIX-threads flavour (its
# std::thread and std::mutex need nothing beyond what the program links statically).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
#         -DTARNWICK_WINDOWS_PREFIX=<folder of SDL2, FreeType and GoogleTest built for Windows>
# scripts/build-windows builds that folder and the program with it. Where Wine is installed it
# is the emulator that runs the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARNWICK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARNWICK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARNWICK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARNWICK_MINGW}-windres)
set(CMAKE_AR ${TARNWICK_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TARNWICK_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${TARNWICK_MINGW}-strip CACHE FILEPATH "")

# Libraries, headers and packages come from the compiler's own tree and the prefix only;
# programs (pkg-config, Python) are the build machine's.
set(TARNWICK_WINDOWS_PREFIX "" CACHE PATH "SDL2, FreeType and GoogleTest built for Windows")
# try_compile projects read this file again without the cache: they get the prefix through this.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARNWICK_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${TARNWICK_MINGW} ${TARNWICK_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(TARNWICK_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${TARNWICK_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

find_program(TARNWICK_WINE wine)
if(TARNWICK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARNWICK_WINE})
endif()
