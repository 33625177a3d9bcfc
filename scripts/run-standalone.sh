#!/usr/bin/env bash
# Builds and starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
exec build/core/Vetra_artefacts/Release/Standalone/Vetra "$@"
