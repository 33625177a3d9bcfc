#!/usr/bin/env bash
# Builds the Windows programs and runs their tests under Wine (unit tests and the headless host that
# loads the Windows Vetra.vst3), in a Wine prefix of their own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VETRA_WINDOWS_BUILD_DIR:-build-win}

bash scripts/build-windows.sh

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko to install
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wineboot --init > /dev/null 2>&1

ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
