#!/usr/bin/env bash
# WebKit's painting in the real program under Xvfb: started as a user starts it, the program
# paints on the CPU where the machine's OpenGL is software alone (no render node) and leaves a
# value that the user gave WebKit's variable as it is; the first view looks the same either way,
# but for the smoothing of edges. Screenshots go to test-artifacts/painting. Every wait has a
# bound; everything started is ended by its process id.
# Usage: tests/e2e/painting.sh <native build directory>
set -euo pipefail

bin=$(realpath "$1")/host
close_window=$(realpath "$1")/tests/host/close_window
root=$(cd "$(dirname "$0")/../.." && pwd)
shots=$root/test-artifacts/painting
artifacts=$shots
rm -rf "$shots"
mkdir -p "$shots"
source "$root/tests/support/xvfb.sh"
unset WEBKIT_SKIA_ENABLE_CPU_RENDERING

# The variable as the program's web process got it: its value, or "unset".
web_process_painting() {  # web_process_painting <pid>
  local web
  web=$(until_ok found pgrep -P "$1" -x WebKitWebProces) || return 1
  tr '\0' '\n' <"/proc/$web/environ" | sed -n 's/^WEBKIT_SKIA_ENABLE_CPU_RENDERING=//p' |
    grep . || echo unset
}
# The window, taken again until two takes agree on a drawn page (a window of a few colours
# shows no page yet): the first view has settled.
settled() {  # settled <window> <file>
  timeout "$HANG_BOUND" import -window "$1" "$work/settling.png"
  until_ok taken_again "$1" "$2"
}
taken_again() {  # taken_again <window> <file>: half a second on, a drawn page as the take before
  sleep 0.5
  timeout "$HANG_BOUND" import -window "$1" "$2"
  (($(convert "$2" -format %k info:) > 100)) && compare -metric AE "$work/settling.png" "$2" null: 2>/dev/null && return 0
  cp "$2" "$work/settling.png"
  return 1
}
# Starts the program, waits for its first view and keeps the screenshot and the variable that
# its web process got; then closes it.
first_view() {  # first_view <name> [variable=value]
  local name=$1 pid window
  shift
  env "$@" "$bin/varnello" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  started+=("$pid")
  window=$(window_of "$pid") || return 1
  web_process_painting "$pid" >"$work/$name.painting"
  settled "$window" "$shots/$name.png" || return 1
  "$close_window" "$window" && exits_with "$pid" 0
}
painting_is() { [[ $(<"$work/$1.painting") == "$2" ]]; }
# Alike but for the smoothing of edges: few pixels differ by more than a tenth of the range, and
# they lie along edges only: no 3x3 block of them anywhere, as a region that one painting fills
# and the other leaves out, or paints in another colour, would make.
alike_but_edges() {  # alike_but_edges <shot> <shot>
  local n blocks
  n=$(compare -metric AE -fuzz 10% "$shots/$1.png" "$shots/$2.png" "$shots/difference.png" 2>&1) || true
  blocks=$(convert "$shots/$1.png" "$shots/$2.png" -compose difference -composite -colorspace gray \
    -threshold 10% -morphology Erode Square:1 -format '%[fx:round(mean*w*h)]' info:)
  echo "# pixels beyond 10%: $n, of them inside 3x3 blocks: $blocks"
  [[ $n =~ ^[0-9]+$ ]] && ((n < 1000 && blocks == 0))
}

# The first start makes the fresh store; both views compared are of a later start.
check "the program starts and closes" first_view fresh
if compgen -G '/dev/dri/renderD*' >/dev/null; then chosen=unset; else chosen=1; fi
check "the program starts as a user starts it" first_view chosen
check "no render node: WebKit paints on the CPU; a render node: nothing set" painting_is chosen "$chosen"
check "the program starts with the user's choice of OpenGL painting" \
  first_view opengl WEBKIT_SKIA_ENABLE_CPU_RENDERING=0
check "the user's value is left as it is" painting_is opengl 0
check "the first view looks the same under both paintings" alike_but_edges chosen opengl

cp "$work"/*.err "$shots/"
if ((failures)); then
  echo "painting: $failures failed (screenshots in test-artifacts/painting)"
  exit 1
fi
echo "painting: all passed"
