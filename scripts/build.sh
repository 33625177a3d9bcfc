#!/usr/bin/env bash
# Configures and builds everything (Release) into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

# Lets clones in other folders share compiled objects through ccache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"
