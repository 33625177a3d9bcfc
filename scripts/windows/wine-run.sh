#!/usr/bin/env bash
# The emulator through which ctest starts the Windows test programs: Wine, with the Windows line
# ends of their output made plain, so that the test discovery reads clean test names from a test
# program's list.
set -o pipefail
source "$(dirname "$0")/wine-locale.sh"
wine "$@" | tr -d '\r'
