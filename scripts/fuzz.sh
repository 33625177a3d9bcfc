#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers into ./build-fuzz and runs each of them on a
# bounded number of inputs, starting from the seed states. A longer run by hand:
#   VETRA_FUZZ_RUNS=-1 VETRA_FUZZ_SECONDS=3600 bash scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

runs="${VETRA_FUZZ_RUNS:-20000}"
seconds="${VETRA_FUZZ_SECONDS:-0}"
build_dir="${VETRA_FUZZ_BUILD_DIR:-build-fuzz}"

# Lets clones in other folders share compiled objects through ccache.
export CCACHE_BASEDIR="$PWD"

# Everything is instrumented, the framework included, so a fault is caught wherever the bytes lead.
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DVETRA_FUZZ=ON -DVETRA_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --parallel "${VETRA_FUZZ_JOBS:-$(nproc)}" --target vetra_fuzz_targets

# The seeds are the state texts of the tests and the texts of past findings, wrapped as the
# processor stores them for a host: a magic number, the text's length (both 32-bit little-endian),
# the text and a closing zero byte.
little_endian_32() {
    local n=$1
    printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $(((n >> 8) & 255)))"
    printf "\\x$(printf %02x $(((n >> 16) & 255)))\\x$(printf %02x $(((n >> 24) & 255)))"
}

seeds="$build_dir/fuzz/state-seeds"
corpus="$build_dir/fuzz/state-corpus"
mkdir -p "$seeds" "$corpus"
for text in tests/data/state/*.xml tests/fuzz/regressions/*.txt; do
    length=$(wc -c < "$text")
    { printf 'VC2!'; little_endian_32 "$length"; cat "$text"; printf '\0'; } > "$seeds/$(basename "$text").bin"
done

UBSAN_OPTIONS=print_stacktrace=1 \
    "$build_dir/tests/fuzz/vetra_state_fuzz" -runs="$runs" -max_total_time="$seconds" \
    -timeout=10 -dict=tests/fuzz/state.dict -artifact_prefix="$build_dir/fuzz/" -print_final_stats=1 "$corpus" "$seeds"
