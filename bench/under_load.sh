#!/usr/bin/env bash
# The host under load in the real window (WebKitGTK), in the host of this tree and, when another
# is given, in the host of that commit or work tree, launched in turn (old, new, old, new, ...) on
# one display. Each round, each host twice: the page writes 200 MiB 12 times at once (one JSON
# line: the time of all, how many answered, and the growth of the UI process's peak resident
# memory, VmHWM, over them); then the page reads a 250 MiB file 30 times at once and the window is
# closed while they are pending (one JSON line: the time from the close button to the process's
# end, waited for up to 60 s, and its exit code; a process still there then is ended).
# Usage (after scripts/build): bench/under_load.sh [--against <commit or work tree>] [rounds, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."
other=
if [[ ${1:-} == --against ]]; then
  other=$2
  shift 2
fi
rounds=${1:-3}
out=$PWD/build/bench-under-load
mkdir -p "$out"
source bench/host_of_tree.sh
build_hosts under_load_window "$other"

bin=$hosts_dir
artifacts=$out
source tests/support/xvfb.sh
: >"$work/writes.bin"
truncate -s 250M "$work/pending.bin"
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
now_ms() { echo $((${EPOCHREALTIME//[!0-9]/} / 1000)); }

echo "load: $(uptime)" >&2
for round in $(seq "$rounds"); do
  for name in "${hosts[@]}"; do
    rm -f "$work"/writes.bin.* "$work/pending.bin.pending"
    launch "$name-writes-$round" "$name/under_load_window"
    pid=$launched
    window=$(window_of "$pid")
    before=$(peak_kib "$pid")
    pick "$(titled "Under load")" "$work/writes.bin"
    within 600 test -s "$work/writes.bin.result.json"
    after=$(peak_kib "$pid")
    build/native/tests/host/close_window "$window" 2>/dev/null || kill "$pid"
    wait "$pid" || true
    jq -c --arg host "$name" --argjson grown "$(((after - before) / 1024))" \
      '{host: $host, case: "writes"} + . + {peakGrowthMiB: $grown}' "$work/writes.bin.result.json"
    rm -f "$work"/writes.bin.*

    launch "$name-close-$round" "$name/under_load_window"
    pid=$launched
    window=$(window_of "$pid")
    pick "$(titled "Under load")" "$work/pending.bin"
    within 60 test -s "$work/pending.bin.pending"
    closed_at=$(now_ms)
    build/native/tests/host/close_window "$window"
    ended=true
    within 60 ended "$pid" || ended=false
    ms=$(($(now_ms) - closed_at))
    if ! $ended; then kill -9 "$pid"; fi
    code=0
    wait "$pid" || code=$?
    jq -nc --arg host "$name" --argjson ms "$ms" --argjson ended "$ended" --argjson code "$code" \
      '{host: $host, case: "close", ms: $ms, ended: $ended, code: $code}'
  done
done
