#!/usr/bin/env bash
# Start-up and memory of the real window beside the bare web view, launched in turn under a
# display of their own in a fresh home. Prints one JSON object: per program, what first_paint
# printed for every launch (the first-paint time, the PSS of the tree and each process's parts).
# Usage: bench/window.sh <native build directory> <page folder> <launches>
set -euo pipefail

build=$(realpath "$1")
page=$(realpath "$2")
launches=$3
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

declare -A command=([varnello]="$build/host/varnello" [bare]="$build/bench/bare_webview $page")
declare -A runs=([varnello]= [bare]=)
for name in varnello bare; do
  # shellcheck disable=SC2086
  timeout 60 "$build/bench/first_paint" "$work/$name.reference" -- ${command[$name]} >/dev/null
done
for _ in $(seq "$launches"); do
  for name in varnello bare; do
    # shellcheck disable=SC2086
    # A launch whose window never settles on the page is tried once more.
    run=$(timeout 60 "$build/bench/first_paint" "$work/$name.reference" -- ${command[$name]}) ||
      run=$(timeout 60 "$build/bench/first_paint" "$work/$name.reference" -- ${command[$name]})
    runs[$name]+=${runs[$name]:+,}$run
  done
done
echo "{\"varnello\": [${runs[varnello]}], \"bare\": [${runs[bare]}]}"
