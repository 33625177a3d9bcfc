#!/usr/bin/env bash
# Builds everything and runs every test, the headless VST3 host among them (README: "What the test
# command does"). The tests run on a virtual display of their own (scripts/lib/virtual-display.sh);
# each stage prints a header and its elapsed time, and the Release build's tests come last, so that
# ctest's closing line ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/stages.sh
source scripts/lib/virtual-display.sh

# Everything up front, the Windows stage's packages too: the stages that run side by side below
# must not meet in apt.
stage "packages" bash scripts/install-dependencies.sh --windows

trap stop_virtual_display EXIT
stage "virtual display" start_virtual_display

stage "Release build" bash scripts/build.sh

# The interface pictures drawn again from their vector sources must equal the committed PNGs.
stage "interface pictures: drawn again and compared" bash resources/pictures-src/regenerate.sh --check

# The engine's tests again on its portable arithmetic, which must give the same bits.
stage "portable engine: build and tests" bash scripts/test-portable-engine.sh

# The two long stages side by side: each spends a good part of its time in work that keeps one core
# busy (fuzzing, linking, the test programs under Wine one after another), which the other fills.
#  - The unit tests again under the sanitizers, the readers of outside data on arbitrary bytes for a
#    bounded number of inputs, and the audio thread beside the message thread under ThreadSanitizer.
#  - The Windows deliverables, cross-built, with their tests under Wine.
stage_beside "sanitizers: builds and tests" bash scripts/test-sanitizers.sh
stage_beside "Windows: build and tests" bash scripts/test-windows.sh
wait_for_stages

last_stage "Release tests" ctest --test-dir build --output-on-failure --parallel "$(nproc)"
