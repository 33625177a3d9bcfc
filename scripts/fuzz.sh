#!/usr/bin/env bash
# Runs the fuzz targets, each on a bounded number of inputs, in the AddressSanitizer and
# UndefinedBehaviorSanitizer build (scripts/sanitizer-build.sh address), starting from seeds made
# from the factory content and the test data:
#   state   the processor's state reader, on bytes a host hands over;
#   setup   the pedal setup file's reader, then the engine on every record the text changed;
#   preset  the reader of a preset file's algorithm;
#   preset_load      a preset file chosen in the preset menu, loaded as the window loads it (the
#                    mix-lock rewriting, the reader, the values, name and folder), then saved again;
#   export_settings  the export window's reader of its settings file;
#   export_preset    the export's reader of a slot's preset file (the slot's block of the knob file).
# Names as arguments run only those. Longer runs by hand, for instance:
#   VETRA_FUZZ_RUNS=1000000 bash scripts/fuzz.sh setup
#   VETRA_FUZZ_RUNS=-1 VETRA_FUZZ_SECONDS=3600 bash scripts/fuzz.sh
# VETRA_FUZZ_SEED fixes the mutations' random seed (0, the default, draws one), so that a bounded run
# tries the same inputs every time.
# Findings are written next to the corpora, into the build's folder "fuzz".
set -euo pipefail
cd "$(dirname "$0")/.."

targets=("$@")
((${#targets[@]})) || targets=(state setup preset preset_load export_settings export_preset)

build_dir=$(bash scripts/sanitizer-build.sh address vetra_fuzz_targets | tail -n 1)
work="$build_dir/fuzz"
mkdir -p "$work"

# The saved-state seeds are the state texts of the tests and the texts of past findings, wrapped as
# the processor stores them for a host: a magic number, the text's length (both 32-bit
# little-endian), the text and a closing zero byte.
little_endian_32() {
    local n=$1
    printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $(((n >> 8) & 255)))"
    printf "\\x$(printf %02x $(((n >> 16) & 255)))\\x$(printf %02x $(((n >> 24) & 255)))"
}

make_state_seeds() {
    local seeds=$1 text length
    for text in tests/data/state/*.xml tests/fuzz/regressions/*.txt; do
        length=$(wc -c < "$text")
        { printf 'VC2!'; little_endian_32 "$length"; cat "$text"; printf '\0'; } > "$seeds/$(basename "$text").bin"
    done
}

# The factory setup file whole, and each of its patches alone behind the file's head, which is
# what most mutations should start from.
make_setup_seeds() {
    local seeds=$1
    cp resources/factory/V3.SET "$seeds/factory.set"
    cp tests/data/algorithms/*.txt "$seeds/"
    awk -v out="$seeds/patch-" '
        toupper($1) == "#PATCH" { file = out (++n) ".set" }
        file == "" { head = head $0 "\n"; next }
        { if (!(file in started)) { printf "%s", head > file; started[file] = 1 } print > file }
    ' resources/factory/V3.SET
}

# The keys the factory file uses, and numbers that test the value reader's edges.
make_setup_dictionary() {
    local dictionary=$1
    {
        grep -o '^#[A-Za-z0-9_]*' resources/factory/V3.SET | sort -u | sed 's/.*/"&"/'
        printf '"%s"\n' ' ' '\x09' '\x0D\x0A' ';' nan inf -inf 1e38 -3.4e38 3.5e38 1e-45 0,5 2147483648 -1 0.99999994 1.0
    } > "$dictionary"
}

# Preset files are the state's XML as text: the texts that once broke the state reader serve too.
make_preset_seeds() {
    local seeds=$1 preset
    for preset in resources/factory/*/*.VetraPreset tests/data/state/*.xml tests/fuzz/regressions/*.txt; do
        cp "$preset" "$seeds/$(basename "$(dirname "$preset")")-$(basename "$preset")"
    done
}

make_preset_load_seeds() { make_preset_seeds "$1"; }
make_export_preset_seeds() { make_preset_seeds "$1"; }

# The shipped settings file, and the same with a pedal folder and the choices in the other forms
# the reader takes.
make_export_settings_seeds() {
    local seeds=$1
    cp resources/factory/vetraExportSettings.xml "$seeds/shipped.xml"
    sed -e 's|</Vetra3ExportSettings>|<pedalLocation path="/media/pedal"/></Vetra3ExportSettings>|' \
        -e 's|index="3"|index=" 3x"|' -e 's|path="Factory/05_[^"]*"|path=""|' \
        resources/factory/vetraExportSettings.xml > "$seeds/edited.xml"
}

run_target() {
    local name=$1 runs=$2 max_len=$3 dictionary=$4
    local seeds="$work/$name-seeds" corpus="$work/$name-corpus"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus"
    "make_${name}_seeds" "$seeds"
    echo "== fuzzing $name"
    UBSAN_OPTIONS=print_stacktrace=1 \
        "$build_dir/tests/fuzz/vetra_${name}_fuzz" -runs="${VETRA_FUZZ_RUNS:-$runs}" -seed="${VETRA_FUZZ_SEED:-0}" \
        -max_total_time="${VETRA_FUZZ_SECONDS:-0}" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -dict="$dictionary" -artifact_prefix="$work/$name-" -print_final_stats=1 "$corpus" "$seeds"
}

for target in "${targets[@]}"; do
    case "$target" in
        state) run_target state 20000 4096 tests/fuzz/state.dict ;;
        setup)
            make_setup_dictionary "$work/setup.dict"
            run_target setup 3000 8192 "$work/setup.dict"
            ;;
        preset) run_target preset 20000 4096 tests/fuzz/state.dict ;;
        preset_load) run_target preset_load 3000 4096 tests/fuzz/state.dict ;;
        export_settings) run_target export_settings 20000 4096 tests/fuzz/export-settings.dict ;;
        export_preset) run_target export_preset 20000 4096 tests/fuzz/state.dict ;;
        *)
            echo "unknown fuzz target: $target" >&2
            exit 2
            ;;
    esac
done
