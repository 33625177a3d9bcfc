#!/usr/bin/env bash
# Counts the engine's instructions per stereo sample for every factory algorithm with callgrind,
# over the fixed golden input with the knobs at their defaults, and prints each algorithm's figure,
# its output checksum and the mean.
#
#     benchmarks/count-instructions.sh BUILD_DIR [SAMPLE_RATE] [SAMPLES]
#
# BUILD_DIR is a Release build with the target vetra_instruction_count built.
set -euo pipefail

build="${1:?usage: $0 BUILD_DIR [SAMPLE_RATE] [SAMPLES]}"
rate="${2:-48000}"
program="$build/benchmarks/vetra_instruction_count"
[ -x "$program" ] || { echo "no $program: build the target vetra_instruction_count first" >&2; exit 1; }
command -v valgrind > /dev/null || { echo "valgrind is needed" >&2; exit 1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

total=0
printf '%-3s %-18s %12s  %s\n' "#" "algorithm" "instr/sample" "checksum"
for index in $(seq 0 21); do
    line="$(valgrind --tool=callgrind --toggle-collect='runEngine*' --callgrind-out-file="$out/cg.$index" \
                "$program" "$index" "$rate" ${3:+"$3"} 2> "$out/log.$index")"
    collected="$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log.$index")"
    samples="$(echo "$line" | awk '{ for (i = 1; i < NF; ++i) if ($(i + 1) == "samples") print $i }')"
    name="$(echo "$line" | awk '{ print $2 }')"
    checksum="$(echo "$line" | awk '{ print $NF }')"
    perSample=$(( (collected + samples / 2) / samples ))
    total=$(( total + collected ))
    printf '%-3s %-18s %12d  %s\n' "$index" "$name" "$perSample" "$checksum"
    allSamples=$samples
done
printf '%-22s %12d  (%s Hz, %s samples each)\n' "mean" $(( (total / 22 + allSamples / 2) / allSamples )) "$rate" "$allSamples"
