#!/usr/bin/env bash
# Runs a command under an Xvfb display of its own, in a fresh home that is removed afterwards,
# and exits with the command's status.
# Usage: bench/xvfb.sh <command> [arguments...]
set -euo pipefail

work=$(mktemp -d)
xvfb=

cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(<"$work/display")
unset WAYLAND_DISPLAY
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
"$@"
