#!/usr/bin/env bash
# Start-up and memory of the real window beside bare web views, one showing the same page files
# and one a trivial page (bench/trivial), each once with WebKit's CPU painting and once with its
# OpenGL painting, and beside another build's program when one is given: all launched in turn on
# the display, so that the machine's load falls on each alike. Prints one JSON object: per
# program, what first_paint printed for every launch (the first-paint time, the PSS of the tree,
# each process's parts and whether its web process painted on the CPU).
# Usage: bench/xvfb.sh bench/window.sh <native build directory> <page folder> <launches>
#          [<another build's program>]
set -euo pipefail

build=$(realpath "$1")
page=$(realpath "$2")
launches=$3
trivial=$(realpath "$(dirname "$0")/trivial")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program makes its own choice; the bare web views are told theirs (WebKit reads "0" as
# OpenGL painting, any other value as CPU painting).
cpu="/usr/bin/env WEBKIT_SKIA_ENABLE_CPU_RENDERING=1" gl="/usr/bin/env WEBKIT_SKIA_ENABLE_CPU_RENDERING=0"
names=(varnello bare-cpu bare-gl trivial-cpu trivial-gl)
declare -A command=([varnello]="$build/host/varnello"
  [bare-cpu]="$cpu $build/bench/bare_webview $page" [bare-gl]="$gl $build/bench/bare_webview $page"
  [trivial-cpu]="$cpu $build/bench/bare_webview $trivial"
  [trivial-gl]="$gl $build/bench/bare_webview $trivial")
if (($# > 3)); then
  names+=(before)
  command[before]=$(realpath "$4")
fi
declare -A runs
for name in "${names[@]}"; do
  runs[$name]=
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
json=
for name in "${names[@]}"; do json+="${json:+, }\"$name\": [${runs[$name]}]"; done
printf '{%s}\n' "$json"
