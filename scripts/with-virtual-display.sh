#!/usr/bin/env bash
# Runs a command with a display: the one in DISPLAY when it answers, else a virtual display of its
# own with a window manager (the framework's plug-in windows need one), removed afterwards. With
# VETRA_SCREEN=WIDTHxHEIGHT it always makes a display of its own, of that size.
set -euo pipefail

screen=${VETRA_SCREEN:-1280x1024}
if [[ -z "${VETRA_SCREEN:-}" && -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    exec "$@"
fi

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "with-virtual-display: $tool is missing (scripts/install-dependencies.sh installs it)" >&2; exit 1; }
done

ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$ready" 2>/dev/null &
xvfb=$!
manager=
cleanup() {
    [[ -n "$manager" ]] && kill "$manager" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$ready"
}
trap cleanup EXIT

# Up to 30 s each, as the test command's own display waits: a loaded machine starts both slowly.
for _ in $(seq 600); do
    [[ -s "$ready" ]] && break
    sleep 0.05
done
[[ -s "$ready" ]] || { echo "with-virtual-display: the virtual display did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$ready")"

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The window manager has taken over once it owns the screen's selection.
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "with-virtual-display: the window manager did not start" >&2; exit 1; }

"$@"
