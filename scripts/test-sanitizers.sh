#!/usr/bin/env bash
# The unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a
# bounded number of inputs in that same build, and the thread test under ThreadSanitizer. Any
# report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/stages.sh
source scripts/lib/virtual-display.sh

trap stop_virtual_display EXIT
start_virtual_display

# Every test program that ctest knows in this build is built, or ctest counts it as a failure.
asan_build() {
    bash scripts/sanitizer-build.sh address vetra_tests vetra_dsp_tests vetra_memory_order_tests vetra_editor_tests vetra_host \
        vetra_fuzz_targets > /dev/null
}
asan_tests() {
    UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "${VETRA_ASAN_BUILD_DIR:-build-asan}" --output-on-failure --parallel "$(nproc)"
}
stage "AddressSanitizer build" asan_build
stage "AddressSanitizer tests" asan_tests

# A fixed seed: the bounded runs gate the build, so they try the same inputs on every run; the long
# runs by hand are the ones that explore.
stage "fuzz targets, bounded runs" env VETRA_FUZZ_SEED=1 bash scripts/fuzz.sh

thread_tests() {
    local tsan_dir
    tsan_dir=$(bash scripts/sanitizer-build.sh thread vetra_thread_tests | tail -n 1)
    TSAN_OPTIONS="suppressions=$PWD/tests/core/threads/thread-sanitizer.supp second_deadlock_stack=1" \
        "$tsan_dir/tests/core/threads/vetra_thread_tests"
}
stage "ThreadSanitizer build and thread tests" thread_tests
