#!/usr/bin/env bash
# Builds everything and runs every test, the headless VST3 host among them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# The engine's tests again on its portable arithmetic, which must give the same bits.
bash scripts/test-portable-engine.sh

# The unit tests again under the sanitizers, the readers of outside data on arbitrary bytes for a
# bounded number of inputs, and the audio thread beside the message thread under ThreadSanitizer.
bash scripts/test-sanitizers.sh

# The Windows deliverables, cross-built, with their tests under Wine.
bash scripts/test-windows.sh
