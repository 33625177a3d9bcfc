#!/usr/bin/env bash
# The export window's opening time with 0, 10,000 and 20,000 user presets (or the counts given),
# each in a temporary data folder of its own, on a virtual display (or the one in DISPLAY).
# Usage: benchmarks/export-window-opening.sh [build folder] [user presets ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake --build "$build" --target vetra_export_window_opening
scripts/with-virtual-display.sh "$build/benchmarks/vetra_export_window_opening" "$@"
