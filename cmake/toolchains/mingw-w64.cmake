# Cross-builds 64-bit Windows programs on Debian with its MinGW-w64 compilers (posix threads).
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64.cmake ...
#
# scripts/build-windows.sh installs the compilers and the static image libraries and passes this file.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VETRA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VETRA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VETRA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VETRA_MINGW_PREFIX}-windres)
set(CMAKE_AR ${VETRA_MINGW_PREFIX}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${VETRA_MINGW_PREFIX}-ranlib CACHE FILEPATH "Archive indexer")

# Headers, libraries and CMake packages come from the MinGW root only; programs run during the build
# (the framework's code generator, our own packer) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${VETRA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs that import nothing but Windows' own DLLs.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()

# ctest starts the Windows test programs through Wine, and lists their test cases through it.
get_filename_component(VETRA_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../../scripts/windows/wine-run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VETRA_WINE_RUN})
