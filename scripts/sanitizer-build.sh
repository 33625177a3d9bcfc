#!/usr/bin/env bash
# Configures one of the two clang sanitizer builds and builds only the targets named:
#   scripts/sanitizer-build.sh address TARGET...  AddressSanitizer and UndefinedBehaviorSanitizer,
#       with libFuzzer's coverage on every file, so that the unit tests and the fuzz targets share
#       one build and the framework is compiled once for both (./build-asan, or VETRA_ASAN_BUILD_DIR);
#   scripts/sanitizer-build.sh thread TARGET...   ThreadSanitizer (./build-tsan, or VETRA_TSAN_BUILD_DIR).
# The build's own output goes to standard error; the last line on standard output is the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
shift || true
case "$mode" in
    address)
        build_dir="${VETRA_ASAN_BUILD_DIR:-build-asan}"
        # Every file is instrumented, the framework included, so a fault is caught wherever it lies;
        # any undefined behaviour ends the program.
        sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
        options=(-DVETRA_FUZZ=ON)
        ;;
    thread)
        build_dir="${VETRA_TSAN_BUILD_DIR:-build-tsan}"
        sanitizers="-fsanitize=thread"
        options=()
        ;;
    *)
        echo "usage: $0 address|thread TARGET..." >&2
        exit 2
        ;;
esac
if (($# == 0)); then
    echo "$0: name the targets to build" >&2
    exit 2
fi

bash scripts/install-dependencies.sh >&2

# Lets clones in other folders share compiled objects through ccache.
export CCACHE_BASEDIR="$PWD"

# Frame pointers give the sanitizers' reports whole call stacks at little cost. Line tables are
# all the debug information a report's file:line needs; full debug information would make every
# compile of the framework markedly slower.
flags="$sanitizers -fno-omit-frame-pointer"
optimised="-O2 -gline-tables-only -DNDEBUG"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$optimised" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimised" \
    -DVETRA_BUILD_BENCHMARKS=OFF "${options[@]}" >&2
cmake --build "$build_dir" --parallel "${VETRA_SANITIZER_JOBS:-$(nproc)}" --target "$@" >&2

echo "$build_dir"
