#!/usr/bin/env bash
# Plays Vetra in Ardour 7, headless: mono and stereo tracks, strict I/O on and off, each once played
# live on Ardour's "None (Dummy)" backend (its test signal through the track, recorded from the
# track's outputs) and once rendered by Ardour's exporter. Prints a line per track, strict-I/O case
# and step, and fails when a track's output is silent or not finite, or a step never ends.
#
#     scripts/ardour-check.sh [path to Vetra.vst3]
#
# Without a path it builds the bundle in ./build where needed. Installs Debian's ardour where it is
# missing. Ardour runs under a temporary home folder, which holds the bundle, Ardour's settings and
# plug-in cache; the real one is never touched. Not part of CI: the package is large, and Ardour's
# exporter hangs now and then with or without Vetra, so every step is bounded by a timeout
# (VETRA_ARDOUR_TIMEOUT seconds, 120 by default) and tried a second time when it gives no result
# or a failed one.
set -euo pipefail
cd "$(dirname "$0")/.."

step_timeout=${VETRA_ARDOUR_TIMEOUT:-120}

bash scripts/install-dependencies.sh ardour

# The plug-in's framework opens an X display, ":0.0" when none is named, which may be another
# program's: when that one ends, the X library ends Ardour with it. A display that answers, or a
# virtual one of this run's own, is there for the whole run.
if [[ -z ${VETRA_ARDOUR_CHECK_DISPLAY:-} ]]; then
    export VETRA_ARDOUR_CHECK_DISPLAY=1
    exec scripts/with-virtual-display.sh "$0" "$@"
fi

if (($# > 0)); then
    bundle=$(realpath "$1")
else
    export CCACHE_BASEDIR="$PWD"
    [[ -f build/build.ninja ]] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
    cmake --build build --target Vetra_VST3 --parallel "$(nproc)"
    bundle=$PWD/build/core/Vetra_artefacts/Release/VST3/Vetra.vst3
fi
[[ -d $bundle ]] || { echo "no VST3 bundle at $bundle" >&2; exit 2; }

work=$(mktemp -d -t vetra-ardour.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
export VST3_PATH=$HOME/.vst3
mkdir -p "$VST3_PATH"
cp -r "$bundle" "$VST3_PATH/Vetra.vst3"
# Ardour takes a plug-in from its cache only when the cache is newer than the module.
find "$VST3_PATH" -exec touch -d '1 minute ago' {} +

# ardour7-lua sets Ardour's folders and runs its headless session program; so does this script,
# with a data folder of its own whose export formats are the one the render uses (32-bit float
# WAV) and its preset. With the package's whole list, whose MP3 formats Ardour ignores for want
# of an encoder, Ardour 7.3 more often than not crashes when it destroys the list after an export
# (a double free in the formats' destructor, with its own ACE Reverb on the track as with Vetra).
lua_wrapper=$(command -v ardour7-lua)
eval "$(grep '^export ' "$lua_wrapper")"
lua_session=$(sed -n 's/^exec \([^ ]*\) .*/\1/p' "$lua_wrapper")
data=$work/data
mkdir -p "$data/export"
for entry in "$ARDOUR_DATA_PATH"/*; do
    [[ $(basename "$entry") == export ]] || ln -s "$entry" "$data/"
done
float_wav="$data/export/BWAV 32float Export.format"
cp "$ARDOUR_DATA_PATH/export/BWAV 32float Export.format" "$float_wav"
export ARDOUR_DATA_PATH=$data
export VETRA_ARDOUR_EXPORT_PRESET=6b3f8f0e-0c51-4d3a-9a63-2f1d7c0e5a11
cat > "$data/export/vetra-check.preset" << EOF
<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="$VETRA_ARDOUR_EXPORT_PRESET" name="Vetra check">
  <ExportFormat id="$(grep -o ' id="[^"]*"' "$float_wav" | head -n 1 | cut -d '"' -f 2)"/>
  <ExportFilename>
    <Folder relative="1" path="export"/>
    <Field name="label" enabled="1"/>
    <Field name="session" enabled="0"/>
    <Field name="snapshot" enabled="0"/>
    <Field name="timespan" enabled="0"/>
    <Field name="revision" enabled="0"/>
    <Field name="time" enabled="0" value="T_None"/>
    <Field name="date" enabled="0" value="D_None"/>
  </ExportFilename>
</ExportPreset>
EOF

echo "Vetra in Ardour $(ardour7-lua --version 2> /dev/null | head -n 1 | grep -o '[0-9][0-9.]*' | head -n 1), Dummy backend, bundle ${bundle#"$PWD"/}"

# Ardour's own scanner indexes the bundle into the plug-in cache, which the sessions read.
scan_log=$work/scan.log
for attempt in 1 2; do
    if timeout -k 10 "$step_timeout" \
        "$ARDOUR_DLL_PATH/ardour-vst3-scanner" -f "$VST3_PATH/Vetra.vst3" > "$scan_log" 2>&1; then
        break
    fi
    cat "$scan_log"
    echo "attempt $attempt: Ardour's scanner did not index the bundle (or hung)"
    ((attempt == 1)) || exit 1
done

failures=0

# The script's error or the C library's last words before an abort, or else Ardour's last line.
crash_text() {
    local text
    text=$(grep -m 1 -E '^Error: |free\(\)|corruption|terminate called' "$1" || true)
    [[ -n $text ]] || text=$(grep -v -E '^(STEP|RESULT) ' "$1" | tail -n 1 || true)
    [[ -z $text ]] || echo ", last words: \"$text\""
}

# Runs one step (play or render) of one track case, a second time when the first does not end or
# gives no result or a failed one, and prints its result line.
run_case() {
    local mode=$1 channels=$2 strict=$3 attempt result log status last
    local label
    label=$(printf '%-6s track, strict I/O %-3s %-7s' "$([[ $channels == 1 ]] && echo mono || echo stereo)" \
        "$([[ $strict == 1 ]] && echo on || echo off)" "$mode:")
    for attempt in 1 2; do
        local folder=$work/$mode-$channels-$strict-$attempt
        mkdir -p "$folder"
        log=$folder.log
        status=0
        # In a subshell of its own, whose report of a crash goes nowhere rather than between the lines.
        (
            VETRA_ARDOUR_MODE=$mode VETRA_ARDOUR_CHANNELS=$channels VETRA_ARDOUR_STRICT=$strict VETRA_ARDOUR_FOLDER=$folder \
                timeout -k 10 "$step_timeout" "$lua_session" scripts/ardour/ardour-check.lua > "$log" 2>&1
            exit $?
        ) 2> /dev/null || status=$?
        result=$(grep '^RESULT ' "$log" | tail -n 1 | cut -c 8- || true)
        last=$(grep '^STEP ' "$log" | tail -n 1 | cut -c 6- || true)
        if [[ -n $result ]]; then
            # What comes after the result (closing the session) does not change it, but is told.
            local note=""
            if ((status == 124 || status == 137)); then
                note=" (Ardour then hung at: $last; stopped after ${step_timeout} s)"
            elif ((status != 0)); then
                note=" (Ardour then ended with exit status $status at: $last$(crash_text "$log"))"
            fi
            # Ardour renders silence now and then, with no plug-in on the track as well: a failed
            # result counts when the second attempt gives it too.
            if [[ $result != ok:* && $attempt == 1 ]]; then
                echo "$label attempt 1 gave $result$note"
                continue
            fi
            echo "$label $result$note"
            [[ $result == ok:* ]] || failures=$((failures + 1))
            return
        fi
        if ((status == 124 || status == 137)); then
            echo "$label attempt $attempt hung at: ${last:-starting Ardour}; stopped after ${step_timeout} s"
        else
            echo "$label attempt $attempt ended (exit status $status) at: ${last:-starting Ardour}$(crash_text "$log")"
        fi
    done
    echo "$label FAIL no result in two attempts"
    failures=$((failures + 1))
}

for mode in play render; do
    for channels in 1 2; do
        for strict in 1 0; do
            run_case "$mode" "$channels" "$strict"
        done
    done
done

if ((failures)); then
    echo "$failures of 8 cases failed"
    exit 1
fi
echo "every track plays Vetra: none silent, none non-finite"
