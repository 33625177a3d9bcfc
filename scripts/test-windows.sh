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
source scripts/windows/wine-locale.sh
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
# A crashing program must end with its failure, not wait on a crash dialog nobody can close.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null 2>&1

# ctest sees one test per program here (each runs whole, see tests/CMakeLists.txt); the programs'
# own reports give the count of cases.
results=$build_dir/test-results
count_cases() {
    local program report tests failed total=0 total_failed=0 missing=0
    echo "Windows test cases, from the programs' own reports:"
    for program in $(ctest --test-dir "$build_dir" -N -L reports_cases | sed -n 's/^ *Test *#[0-9]*: *//p'); do
        report=$results/$program.xml
        if [[ ! -e $report ]]; then
            printf '  %-26s left no report: it ended before its cases finished\n' "$program"
            missing=$((missing + 1))
            continue
        fi
        # The first element, <testsuites tests="N" failures="F" disabled="D" errors="E" ...>.
        read -r tests failed < <(sed -n 's/.*<testsuites tests="\([0-9]*\)" failures="\([0-9]*\)".*/\1 \2/p' "$report" | head -n 1) || true
        printf '  %-26s %4d cases, %d failed\n' "$(basename "$report" .xml)" "${tests:-0}" "${failed:-0}"
        total=$((total + ${tests:-0}))
        total_failed=$((total_failed + ${failed:-0}))
    done
    printf '  %-26s %4d cases, %d failed, and the headless host on top\n' total "$total" "$total_failed"
    ((missing == 0))
}
windows_tests() {
    local status=0
    rm -rf "$results"
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" || status=$?
    count_cases || status=1
    ((status == 0)) || echo "Windows tests FAILED: the failing programs' output is above"
    return "$status"
}
stage "Windows tests under Wine" windows_tests
