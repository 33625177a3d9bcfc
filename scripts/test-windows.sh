#!/usr/bin/env bash
# Builds the Windows programs and runs their tests under Wine (unit tests and the headless host that
# loads the Windows Vetra.vst3), in a Wine prefix of their own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/stages.sh
source scripts/lib/virtual-display.sh
build_dir=${VETRA_WINDOWS_BUILD_DIR:-build-win}

stage "Windows build" bash scripts/build-windows.sh

# A throw-away folder holds the Wine prefix, and Wine's server folder too (Wine puts that under
# TMPDIR): both go once the server has ended.
wine_folder=$(mktemp -d)
export TMPDIR=$wine_folder WINEPREFIX=$wine_folder/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko to install
remove_wine() {
    wineserver -k 2> /dev/null || true
    wineserver -w 2> /dev/null || true
    rm -rf "$wine_folder"
}
trap 'remove_wine; stop_virtual_display' EXIT
start_virtual_display
# One server for all the test processes, instead of one started and stopped for each. It must be
# the first: a second server asked to stay while one runs refuses. It needs the prefix's folder.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init > /dev/null 2>&1

stage "Windows tests under Wine" ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
