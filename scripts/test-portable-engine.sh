#!/usr/bin/env bash
# The engine's unit tests on its portable arithmetic: built without the x86-64 paths (lanes in SSE
# registers, the truncation instruction), as on a processor without them. The golden checksums
# among them must come out the same, which pins both paths to the same bits.
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD"
cmake -S . -B build-portable -G Ninja -DCMAKE_BUILD_TYPE=Release -DVETRA_PORTABLE_ENGINE=ON > /dev/null
cmake --build build-portable --parallel "$(nproc)" --target vetra_dsp_tests vetra_memory_order_tests
build-portable/tests/vetra_dsp_tests --gtest_brief=1
build-portable/tests/vetra_memory_order_tests --gtest_brief=1
