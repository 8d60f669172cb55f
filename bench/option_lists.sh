#!/usr/bin/env bash
# How soon a drop-down list is on the screen after the click on its element: the editor's own
# time-zone list on its first page, and lists of 34 options (as many as the schema's longest),
# 1,000 and 30,000 options and of 20 options with labels of 1 MiB each, each on a page of its own
# (bench/host-of-tree/option-list), in the real window of the host of this tree and, when another
# is given, of that commit or work tree (both around this tree's page), and in the bare web view
# showing the same page with WebKitGTK's own list. Each program is launched in turn on one
# display, once per list and round, so that all see the same load; bench/list_opening observes
# from outside. Prints one JSON line per launch: the program, the list and the milliseconds (null
# when the list was not drawn within two minutes).
# Usage (after scripts/build): bench/option_lists.sh [--against <commit or work tree>] [rounds, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."
other=
if [[ ${1:-} == --against ]]; then
  other=$2
  shift 2
fi
rounds=${1:-3}
out=$PWD/build/bench-option-lists
mkdir -p "$out"
source bench/host_of_tree.sh
lists=(34 1000 long huge)
build_hosts "$(printf 'list_%s_window ' "${lists[@]}")varnello" "$other"
cmake --build build/native --target bare_webview list_opening -j 4 >/dev/null

# Each list: the page that the bare web view shows, the host's program in a host's build, the
# element's place in the window and its colour once it can be clicked.
declare -A page=([editor]=$PWD/build/page) program=([editor]=varnello/host/varnello)
declare -A place=([editor]="630 437") colour=([editor]=091220)
for list in "${lists[@]}"; do
  page[$list]=$hosts_dir/new/option-list-$list program[$list]=list_${list}_window
  place[$list]="250 216" colour[$list]=2060c0
done
# Long labels fill the element: it is seen and clicked at its top edge, above their text.
place[huge]="250 202"

bin=$hosts_dir
artifacts=$out
source tests/support/xvfb.sh
bare_window() { found xdotool search --all --onlyvisible --pid "$1" --name '^Bare$'; }

echo "load: $(uptime)" >&2
for _ in $(seq "$rounds"); do
  for list in editor "${lists[@]}"; do
    for name in "${hosts[@]}" bare; do
      if [[ $name == bare ]]; then
        "$PWD/build/native/bench/bare_webview" "${page[$list]}" >/dev/null 2>&1 &
        pid=$!
        started+=("$pid")
        window=$(until_ok bare_window "$pid")
      else
        launch "$name" "$name/${program[$list]}"
        pid=$launched
        window=$(window_of "$pid")
      fi
      # shellcheck disable=SC2086
      ms=$(build/native/bench/list_opening "$window" ${place[$list]} "${colour[$list]}" 120 ||
        echo '{"ms": null}')
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      jq -c --arg program "$name" --arg list "$list" '{program: $program, list: $list} + .' <<<"$ms"
    done
  done
done
