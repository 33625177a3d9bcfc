#!/usr/bin/env bash
# Cross-builds the Windows deliverables (Release, 64-bit) with MinGW-w64 into ./build-win (or
# $VETRA_WINDOWS_BUILD_DIR): the plug-in bundle core/Vetra_artefacts/Release/VST3/Vetra.vst3, the
# standalone program core/Vetra_artefacts/Release/Standalone/Vetra.exe, and the Windows builds of
# the tests, which scripts/test-windows.sh runs under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VETRA_WINDOWS_BUILD_DIR:-build-win}

bash scripts/install-dependencies.sh --windows
image_libraries=$(bash scripts/windows/build-image-libraries.sh)

# Lets clones in other folders share compiled objects through ccache.
export CCACHE_BASEDIR="$PWD"
# The package search is confined to the MinGW root, so the framework's CMake files are named.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64.cmake" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    -DVETRA_WINDOWS_IMAGE_LIBRARIES="$image_libraries" \
    -DVETRA_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
