#!/usr/bin/env bash
# The message thread's CPU time with the plug-in window open and idle for 20 s, at the design size
# 704 x 512 and at the minimum 469 x 341, on a virtual display (or the one in DISPLAY).
# Usage: benchmarks/editor-idle-cpu.sh [build folder] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-20}
cmake --build "$build" --target vetra_editor_idle_cpu
for size in "704 512" "469 341"; do
    # shellcheck disable=SC2086 # the size is two arguments
    scripts/with-virtual-display.sh "$build/benchmarks/vetra_editor_idle_cpu" $size "$seconds"
done
