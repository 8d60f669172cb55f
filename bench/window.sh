#!/usr/bin/env bash
# Start-up and memory of the real window beside two bare web views, one showing the same page
# files and one a trivial page (bench/trivial), launched in turn on the display. Prints one JSON
# object: per program, what first_paint printed for every launch (the first-paint time, the PSS
# of the tree and each process's parts).
# Usage: bench/xvfb.sh bench/window.sh <native build directory> <page folder> <launches>
set -euo pipefail

build=$(realpath "$1")
page=$(realpath "$2")
launches=$3
trivial=$(realpath "$(dirname "$0")/trivial")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=(varnello bare trivial)
declare -A command=([varnello]="$build/host/varnello" [bare]="$build/bench/bare_webview $page"
  [trivial]="$build/bench/bare_webview $trivial")
declare -A runs=([varnello]= [bare]= [trivial]=)
for name in "${names[@]}"; do
  # shellcheck disable=SC2086
  timeout 60 "$build/bench/first_paint" "$work/$name.reference" -- ${command[$name]} >/dev/null
done
for _ in $(seq "$launches"); do
  for name in "${names[@]}"; do
    # shellcheck disable=SC2086
    # A launch whose window never settles on the page is tried once more.
    run=$(timeout 60 "$build/bench/first_paint" "$work/$name.reference" -- ${command[$name]}) ||
      run=$(timeout 60 "$build/bench/first_paint" "$work/$name.reference" -- ${command[$name]})
    runs[$name]+=${runs[$name]:+,}$run
  done
done
printf '{"varnello": [%s], "bare": [%s], "trivial": [%s]}\n' \
  "${runs[varnello]}" "${runs[bare]}" "${runs[trivial]}"
