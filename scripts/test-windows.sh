#!/usr/bin/env bash
# Builds the Windows programs and runs their tests under Wine (unit tests and the headless host that
# loads the Windows Vetra.vst3), in a Wine prefix of their own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/stages.sh
source scripts/lib/virtual-display.sh
build_dir=${VETRA_WINDOWS_BUILD_DIR:-build-win}

stage "Windows build" bash scripts/build-windows.sh

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko to install
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; stop_virtual_display' EXIT
start_virtual_display
wineboot --init > /dev/null 2>&1

stage "Windows tests under Wine" ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
