#!/usr/bin/env bash
# Real-window tests of the host: the executables around the fixture page run under Xvfb in a
# temporary home. Each wait has a bound; everything started is ended by its process id.
# Usage: tests/host/window_test.sh <native build directory>
set -euo pipefail

bin=$(realpath "$1")/tests/host
root=$(cd "$(dirname "$0")/../.." && pwd)
artifacts=$root/test-artifacts/host
mkdir -p "$artifacts"
source "$root/tests/support/xvfb.sh"

pixel() {  # pixel <screenshot> <window id> <y>: colour at x 700, y of the window's content
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$2")"
  convert "$1" -format "%[pixel:p{$((X + 700)),$((Y + $3))}]" info:
}

shows() {  # shows <window id> <screenshot> (<colour> <y>)...: the screen shows them now
  local window=$1 shot=$2
  shift 2
  import -window root "$shot"
  while (($#)); do
    [[ $(pixel "$shot" "$window" "$2") == "$1" ]] || return 1
    shift 2
  done
}
drawn_at() { until_ok shows "$@"; }  # drawn_at <window id> <screenshot> (<colour> <y>)...

drawn() {  # drawn <window id> <screenshot> <colours...>: the page's bands (100 px each) from the top
  local window=$1 shot=$2 i=0 pairs=()
  shift 2
  for colour in "$@"; do pairs+=("$colour" $((50 + 100 * i))) i=$((i + 1)); done
  drawn_at "$window" "$shot" "${pairs[@]}"
}

geometry_is() { xdotool getwindowgeometry "$1" | grep -q "Position: $2 " &&
  xdotool getwindowgeometry "$1" | grep -q "Geometry: $3$"; }
icon_is() { [[ $(xprop -id "$1" _NET_WM_ICON) == *"Icon ($2)"* ]]; }  # whole output: no early-closed pipe
one_icon() { [[ $(xprop -id "$1" _NET_WM_ICON | grep -c 'Icon (') == 1 ]]; }
min_size_is() { xprop -id "$1" WM_NORMAL_HINTS | grep -q "minimum size: $2 by $3"; }
resizable() { ! xprop -id "$1" WM_NORMAL_HINTS | grep -q "maximum size"; }
first_line_is() { [[ $(head -1 "$work/$1.err") == "$2"* ]]; }
no_window() { ! xdotool search --name '^Varnello$' >/dev/null 2>&1; }
fails_with_101() { exits_with "$1" 101; }

magenta='srgb(200,0,200)' green='srgb(0,200,0)' blue='srgb(0,0,255)' background='srgb(40,40,40)'

# First run: the window, the page with its module script and style sheet, a fresh store.
launch first varnello_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "first run opens a window titled Varnello" test -n "$window"
check "window is 1440x900, centred on 1920x1080" until_ok geometry_is "$window" 240,90 1440x900
check "window cannot be made smaller than 1100x700" min_size_is "$window" 1100 700
check "window can be resized without an upper limit" resizable "$window"
check "page drawn: style sheet, module script, fresh store, origin header" \
  drawn "$window" "$artifacts/first-run.png" "$magenta" "$green" "$blue" "$green"
check "window carries the 32x32 icon" icon_is "$window" "32 x 32"
check "window carries the icon at that size only" one_icon "$window"
xdotool windowfocus "$window" key ctrl+plus ctrl+equal ctrl+plus
check "zoom keys reach the page and leave its zoom alone" \
  drawn_at "$window" "$artifacts/zoom-keys.png" "$green" 450 "$background" 520
check "profile kept in EBWebView of the local-data folder" \
  test -d "$XDG_DATA_HOME/com.ostrel.varnello.desktop/EBWebView"
check "closing the window ends the process with code 0" closes_with "$window" "$pid" 0

# Old contents that writes in place killed midway left kept in the backup folder, as a writer
# leaves them (a head naming the file, then its old content): the next start puts back the one
# whose file is there, and names on the error stream the one whose file is gone, and starts.
kept=$XDG_DATA_HOME/com.ostrel.varnello.desktop/write-backups
mkdir -p "$kept"
printf 'new half, old' >"$work/spoiled.xml"
printf 'gone' >"$work/gone.xml"
keep_old() {  # keep_old <file> <old content> <copy's name>
  python3 - "$@" "$kept" <<'PY'
import os, struct, sys
path, old, name, folder = sys.argv[1], sys.argv[2].encode(), sys.argv[3], sys.argv[4]
st = os.stat(path)
head = b"varnkep1" + struct.pack("<QQQII", st.st_dev, st.st_ino, len(old), 0, len(path.encode()))
with open(os.path.join(folder, name), "wb") as copy:
    copy.write(head + path.encode() + old)
PY
}
keep_old "$work/spoiled.xml" '<config>old</config>' spoiled
keep_old "$work/gone.xml" 'gone' gone
rm "$work/gone.xml"

# Second run, and a second launch beside it given arguments that must be ignored.
launch second varnello_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "the start put back the old content that a killed write kept" \
  test "$(cat "$work/spoiled.xml")" = '<config>old</config>'
check "the start removed the kept copy it put back" test ! -e "$kept/spoiled"
check "the start named the kept copy whose file is gone" has_line second \
  "varnello: the old content of $work/gone.xml, kept in $kept/gone, could not be put back: No such file or directory (os error 2)"
check "the start kept that copy" test -e "$kept/gone"
check "the stored value is there in the next run" \
  drawn "$window" "$artifacts/second-run.png" "$magenta" "$green" "$green" "$green"
launch beside varnello_fixture --display=:99 --help
beside=$launched
other=$(window_of "$beside") || other=
check "a second launch opens its own window" test -n "$other" -a "$other" != "$window"
check "the second launch ignores its arguments" \
  drawn "$other" "$artifacts/beside.png" "$magenta" "$green"
check "closing one window leaves the other running" closes_with "$other" "$beside" 0
check "the other process still runs" kill -0 "$pid"
check "the first window then closes with code 0" closes_with "$window" "$pid" 0

# A display of 144 dots per inch: the system's icon size is 48 pixels.
printf 'Xft.dpi: 144\n' | xrdb -merge
launch scaled varnello_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "at 144 dpi the window carries the 48x48 icon" icon_is "$window" "48 x 48"
check "at 144 dpi the window carries that icon only" one_icon "$window"
check "the scaled window closes with code 0" closes_with "$window" "$pid" 0
xrdb -remove

# Start-up failures: code 101, the text on the error stream, no window.
DISPLAY= launch no-display varnello_fixture
check "no display: code 101" fails_with_101 "$launched"
check "no display: report names thread main and the place" \
  first_line_is no-display "thread 'main' failed at host/run_application.cpp:"
check "no display: error while running Varnello" \
  has_line no-display "error while running Varnello: cannot open display: "

DISPLAY=:65000 launch bad-display varnello_fixture
check "display not there: code 101" fails_with_101 "$launched"
check "display not there: the text names it" \
  has_line bad-display "error while running Varnello: cannot open display: :65000"

launch no-thread varnello_no_context_thread
check "context thread not created: code 101" fails_with_101 "$launched"
check "context thread not created: its text" has_line no-thread \
  "unable to create thread with 8MiB stack: Resource temporarily unavailable (os error 11)"
check "context thread not created: no window" no_window

launch bad-context varnello_failing_context
check "context fails: code 101" fails_with_101 "$launched"
check "context fails: the thread's own report" has_line bad-context \
  "thread 'generated-ctx' failed:"
check "context fails: the failure's text" has_line bad-context \
  "building the context failed on purpose"
check "context fails: the main thread's line" has_line bad-context \
  "the generated context failed during creation"
check "context fails: no window" no_window

touch "$work/not-a-folder"
XDG_DATA_HOME=$work/not-a-folder launch no-profile varnello_fixture
check "window cannot be set up: code 101" fails_with_101 "$launched"
check "window cannot be set up: Failed to setup app" has_line no-profile \
  "Failed to setup app: cannot create the web view's profile folder $work/not-a-folder/"
check "window cannot be set up: no window" no_window

# The bridge: the page calls the host's commands and the test answers the real dialogs with keys.
id=com.ostrel.varnello.desktop
mkdir -p "$XDG_DATA_HOME/$id/EBWebView" "$XDG_DATA_HOME/applications" "$work/files"
printf 'inside the profile' >"$XDG_DATA_HOME/$id/EBWebView/secret.txt"
printf '<config>é</config>\n' >"$work/files/in.xml"
# Named pipes that the page reads and nobody writes: a read that waited for a writer would hold
# a worker for good.
for i in 0 1 2 3 4 5; do mkfifo "$work/files/slow-$i"; done
record_https "$work/opened-url"

reports() { jq -e "$1" "$work/files/out.xml.report.json" >/dev/null; }

launch bridge varnello_bridge_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "bridge page: the open dialog answered with typed keys" pick "$(titled "Fixture open")" "$work/files/in.xml"
check "page files and commands answer beside six reads of pipes" waits_for "$work/files/blocked"
check "bridge page: a picked file inside the profile" \
  pick "$(titled "Fixture forbidden")" "$XDG_DATA_HOME/$id/EBWebView/secret.txt"
check "bridge page: confirm answered with Return" press "$pid" Return
check "bridge page: confirm answered with Escape" press "$pid" Escape
check "bridge page: the save dialog answered with a name without extension" \
  name_as "$(titled "Fixture save")" "$work/files/out"
check "bridge page: the report was written" waits_for "$work/files/out.xml.report.json"
check "alert box still open while the page went on" box_open "$pid"
check "alert box closed with Return" press "$pid" Return
check "bridge is frozen and has only invoke" reports '.bridgeShape == "invoke"'
check "a wrong key is dropped without an answer" reports '.wrongKey == "dropped"'
check "the dropped command left one line" has_line bridge "dropped a page command with a wrong key"
check "an ungranted command is refused" \
  reports '.notGranted.error == "Command plugin:fs|read not allowed by ACL"'
check "an ftp address is refused" \
  reports '.ftp.error == "Not allowed to open url ftp://example.test/"'
check "the open dialog answers the typed path" reports ".picked == \"$work/files/in.xml\""
check "the picked file is read back" reports '.read == "<config>é</config>\n"'
check "a page file answered beside six reads of pipes" reports '.pageFileWhileBlocked == 200'
check "a command answered beside six reads of pipes" \
  reports '.commandWhileBlocked == {"ok": null}'
check "every read of a pipe is refused as no regular file" \
  reports "[range(6) as \$i | {error: \"failed to open file at path: $work/files/slow-\(\$i) with error: not a regular file\"}] == .slow"
check "a path inside EBWebView is refused" \
  reports ".forbidden.error == \"forbidden path: $XDG_DATA_HOME/$id/EBWebView/secret.txt\""
check "confirm with OK gives true" reports '.confirmOk == true'
check "confirm with Escape gives false" reports '.confirmCancel == false'
check "open_url answers null" reports '.openUrl == {"ok": null}'
check "the https address reached the default handler" waits_for "$work/opened-url"
check "the handler got the whole address" \
  test "$(cat "$work/opened-url")" = "https://example.test/varnello?from=fixture"
check "the save dialog appends the default extension" reports ".saved == \"$work/files/out.xml\""
check "write_text_file wrote the exact bytes" \
  test "$(od -An -tx1 "$work/files/out.xml" | tr -d ' \n')" = 3c613ec3a93c2f613e0d0a
check "write_file wrote the 256 raw bytes" \
  cmp -s "$work/files/out.xml.bin" <(for i in $(seq 0 255); do printf "\\$(printf %o "$i")"; done)
check "write_file wrote a body of 4 MiB and one byte exactly" \
  cmp -s "$work/files/out.xml.large" \
  <(python3 -c 'import sys; sys.stdout.buffer.write(bytes(i % 251 for i in range(4 * 1024 * 1024 + 1)))')
check "alert returned at once" reports '.alertReturned == true and .failed == null'
check "a page of another origin is refused" logged bridge \
  "varnello: refused a navigation to varnello://elsewhere/index.html"
check "the bridge window closes with code 0" closes_with "$window" "$pid" 0

# A page that replaced fetch, Headers, Request, XMLHttpRequest, JSON and more with spies, and put
# spying getters on the prototypes, calls the bridge; then, with the key that this build makes
# known to it, it sends bodies that the web view holds as blobs as commands.
hostile_report() { jq -e "$1" "$work/files/hostile.json" >/dev/null; }
unexpected='unexpected invoke body of content type'
launch hostile varnello_hostile_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "hostile page: the save dialog answered" name_as "$(titled "Hostile save")" "$work/files/hostile.json"
check "hostile page: the report was written" waits_for "$work/files/hostile.json"
check "the spies were handed the marker of the page's own request" hostile_report '.markerSeen == true'
check "no spy was handed the run's key" hostile_report '.keySeen == false'
check "no spy was handed the invoke address" hostile_report '.addressSeen == false'
check "the bridge answers under the spies: a refusal" \
  hostile_report '.refused.error == "Command plugin:fs|read not allowed by ACL"'
check "the bridge answers under the spies: bytes written and read back" \
  hostile_report '.written == {ok: null} and .readBack == "[0,1,2,255]"'
check "a keyed Blob of no type is refused before its body is read" \
  hostile_report ".blob == {status: 400, error: \"$unexpected \\\"\\\"\"}"
check "a keyed FormData with a file is refused before its body is read" \
  hostile_report ".form == {status: 400, error: \"$unexpected \\\"multipart/form-data\\\"\"}"
check "a keyed URLSearchParams is refused" \
  hostile_report ".params == {status: 400, error: \"$unexpected \\\"application/x-www-form-urlencoded\\\"\"}"
check "the file that the refused bodies named is unchanged" \
  hostile_report '.afterKeyed == "[0,1,2,255]"'
check "the host runs on after the keyed blobs" kill -0 "$pid"
check "the hostile window closes with code 0" closes_with "$window" "$pid" 0

# The file commands' hard cases, on the page of the files fixture: a small read and a page file
# beside a read of 256 MiB, names with a NUL, two writes at once, a write onto a full disk, a body
# of no shape, and a picked name that is not UTF-8.
files=$work/fs
mkdir -p "$files/full" "$files/odd"
truncate -s 256M "$files/large.bin"
printf 'small' >"$files/small.txt"
printf 'keep' >"$files/keep.xml"
printf 'odd' >"$files/odd/$(printf '\xff').xml"
# The full disk: a tmpfs too small for the new content where the test may mount one, else a limit
# on the size of the files that the program's own process writes, set once its web view runs
# (the web view's processes share memory through files of the message's size), with the signal
# of the limit ignored, as in a program started so.
mounted=0
mount -t tmpfs -o size=64k tmpfs "$files/full" 2>/dev/null && mounted=1
head -c 20000 /dev/urandom >"$files/full/old.xml"
cp "$files/full/old.xml" "$work/old.xml"
printf '#!/bin/sh\ntrap "" XFSZ\nexec "$@"\n' >"$work/no-xfsz"
chmod +x "$work/no-xfsz"
"$work/no-xfsz" "$bin/varnello_files_fixture" >"$work/files.out" 2>"$work/files.err" &
launched=$!
started+=("$launched")
pid=$launched
window=$(window_of "$pid") || window=
((mounted)) || prlimit --pid "$pid" --fsize=163840
pick_first() {  # pick_first <dialog window>: opens the first file of the folder shown
  [[ -n $1 ]] || return 1
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$1"
  sleep 1
  xdotool key Down
  sleep 0.5
  xdotool key Return
  closed "$1"
}
files_report() { jq -e "$1" "$files/report.json" >/dev/null; }
whole_body() {  # whole_body <file> <size>: the file is <size> bytes, all "a" or all "b"
  [[ $(stat -c %s "$1") == "$2" ]] && [[ -z $(tr -d a <"$1") || -z $(tr -d b <"$1") ]]
}
only_old_in_full() { [[ $(ls -A "$files/full") == old.xml ]]; }
check "files page: the open dialog answered" pick "$(titled "Files first")" "$files/large.bin"
check "files page: the name that is not UTF-8 picked with keys" \
  pick_first "$(titled "Files odd name")"
check "files page: the report was written" waits_for "$files/report.json"
check "a small read and a page file answered while 256 MiB are still being read" \
  files_report '.beside == {small: "small", pageFile: 200, ms: .beside.ms, largeStillRunning: true}'
echo "# the small read and the page file took $(jq .beside.ms "$files/report.json") ms"
check "the read of 256 MiB answers every byte" files_report '.large.bytes == 268435456'
nul='path holds a NUL character'
check "a NUL in a read's path, a file address and a write's path is refused" \
  files_report ".nul.read.error == \"invalid args \`path\` for command \`read_text_file\`: $nul\"
    and .nul.address == .nul.read and .nul.write.error == \"$nul\""
check "a NUL in an address for the opener is refused" \
  files_report '.nul.url.error == "Not allowed to open url https://a.test/\u0000: it holds a NUL character"'
check "no file was written under the name cut at the NUL" test ! -e "$files/a.txt"
check "two writes at once both answer" files_report '.both == [{ok: null}, {ok: null}]'
check "two writes at once leave one whole body" whole_body "$files/both.bin" 131072
check "a write onto the full disk answers the error" files_report ".full.error | test(
  \"^failed to write bytes to file at path: $files/full/old.xml with error: \" +
  \"(No space left on device \\\\(os error 28\\\\)|File too large \\\\(os error 27\\\\))$\")"
check "the full disk's old file is left byte for byte" cmp -s "$files/full/old.xml" "$work/old.xml"
check "the failed write left no other file" only_old_in_full
check "a body of no shape is refused and the file left alone" \
  files_report '.shapeless.error == "unexpected invoke body"'
check "the file that the refused body named is unchanged" test "$(cat "$files/keep.xml")" = keep
check "a picked name that is not UTF-8 is refused, not swapped for another" \
  files_report ".odd.error == \"path is not a valid UTF-8: $files/odd/\ufffd.xml\""
check "fifty appends at once all answer" files_report '.appends == 50'
check "fifty appends at once all land" \
  test "$(sort -u "$files/appends.txt" | grep -c '^line [0-9]*$')" = 50
check "files page: a large write is under way" waits_for "$files/closing.txt"
no_partial() {  # the large write is whole or absent, and no temporary name is left
  [[ ! -e $files/large-write.bin || $(stat -c %s "$files/large-write.bin") == 268435456 ]] &&
    [[ -z $(find "$files" -name '.*varnello-*') ]]
}
check "the files window closes with code 0" closes_with "$window" "$pid" 0
check "closing the window during a large write leaves no partial file" no_partial
((mounted)) && umount "$files/full"

# 120 reads of one file of 64 MiB at once: the host starts no more of them than its budget
# (320 MiB of answers, and of the process's memory beyond its start) admits, and every read
# comes whole. The host's peak memory over the reads (VmHWM of its process) may pass the budget by
# a margin: what the reads under way when the budget filled still bring.
budget=$work/budget budget_mib=320 margin_mib=448
mkdir -p "$budget"
python3 -c 'import sys; sys.stdout.buffer.write((bytes(1 + i % 251 for i in range(251)) * 267367)[:64 << 20])' \
  >"$budget/many.bin"
peak_mib() { awk '/^VmHWM/ { print int($2 / 1024) }' "/proc/$1/status"; }
launch budget varnello_budget_fixture
pid=$launched
window=$(window_of "$pid") || window=
dialog=$(titled "Budget") || dialog=
before=$(peak_mib "$pid")
check "budget page: the open dialog answered" pick "$dialog" "$budget/many.bin"
# The reads take what the machine needs, and their answers may all end at the last: a hang is a
# stretch of the hang bound in which the host and its web process work less than a second.
cpu_seconds() { ps -o times= --pid "$1" --ppid "$1" | awk '{ n += $1 } END { print n }'; }
moved_on() {  # moved_on <pid> <report> <seconds before>: the report is there, or a second more worked
  [[ -s $2 ]] || (($(cpu_seconds "$1") > $3))
}
ended_working() {  # ended_working <pid> <report>: the report is written, while the host works on
  until [[ -s $2 ]]; do until_ok moved_on "$1" "$2" "$(cpu_seconds "$1")" || return 1; done
}
check "budget page: the 120 reads ended" ended_working "$pid" "$budget/budget.json"
after=$(peak_mib "$pid")
echo "# host's peak memory: ${before} MiB before the reads, ${after} MiB after, grown by" \
  "$((after - before)) MiB (budget ${budget_mib} MiB, margin ${margin_mib} MiB)"
check "every one of 120 reads of 64 MiB came whole" \
  jq -e '.reads == {whole: 120}' "$budget/budget.json" >/dev/null
check "the host's memory grew by less than the budget and its margin" \
  test $((after - before)) -lt $((budget_mib + margin_mib))
check "the budget window closes with code 0" closes_with "$window" "$pid" 0

# 12 writes of 200 MiB at once: the host reads each body only under its room in the same budget,
# and every file is written whole. The web view copies each body into the host's process before
# the host is asked for it, and keeps the copy until the write is answered (a bare web view
# holding 12 such requests unanswered peaks at 2.9 GB); the bridge sends large bodies one at a
# time, so the bound counts one such copy beside the budget and its margin.
webview_mib=200
rm -f "$budget/budget.json"
: >"$budget/writes.bin"
python3 -c 'import sys; sys.stdout.buffer.write((bytes(1 + i % 251 for i in range(251)) * 835519)[:200 << 20])' \
  >"$work/written.bin"
launch budget-writes varnello_budget_fixture
pid=$launched
window=$(window_of "$pid") || window=
dialog=$(titled "Budget") || dialog=
before=$(peak_mib "$pid")
check "writes page: the open dialog answered" pick "$dialog" "$budget/writes.bin"
check "writes page: the 12 writes ended" ended_working "$pid" "$budget/budget.json"
after=$(peak_mib "$pid")
echo "# host's peak memory: ${before} MiB before the writes, ${after} MiB after, grown by" \
  "$((after - before)) MiB (the web view's copies ${webview_mib} MiB, budget ${budget_mib} MiB," \
  "margin ${margin_mib} MiB)"
every_write_whole() {
  for i in $(seq 0 11); do cmp -s "$budget/write-$i.bin" "$work/written.bin" || return 1; done
}
check "every one of 12 writes of 200 MiB answered" \
  jq -e '.writes == {written: 12}' "$budget/budget.json" >/dev/null
check "every one of 12 writes of 200 MiB wrote the whole body" every_write_whole
check "the host's memory grew by less than the web view's copies, the budget and its margin" \
  test $((after - before)) -lt $((webview_mib + budget_mib + margin_mib))
check "the writes window closes with code 0" closes_with "$window" "$pid" 0
rm -f "$budget"/write-*.bin "$work/written.bin"

# 30 reads of 250 MiB at once, all but the first waiting for room in the budget, and then the
# close button: the waits end, the process exits with code 0 (the time it took is printed;
# bench/close_pending.sh measures it).
python3 -c 'import sys; sys.stdout.buffer.write((bytes(1 + i % 251 for i in range(251)) * 1044480)[:250 << 20])' \
  >"$budget/pending.bin"
launch budget-pending varnello_budget_fixture
pid=$launched
window=$(window_of "$pid") || window=
dialog=$(titled "Budget") || dialog=
check "pending page: the open dialog answered" pick "$dialog" "$budget/pending.bin"
check "pending page: the 30 reads are under way" waits_for "$budget/pending.txt"
closing=${EPOCHREALTIME//[!0-9]/}
check "closed with 30 reads pending, the process ends with code 0" closes_with "$window" "$pid" 0
echo "# from the close to the process's end: $(((${EPOCHREALTIME//[!0-9]/} - closing) / 1000)) ms"

# The dialog service's real dialogs: each message box shows its kind's icon and its buttons as
# labelled, Return presses the default (the OK label in the custom OK/Cancel form), Escape
# answers Cancel, the open dialog selects the file its default path names, and the save dialog
# asks about "mdvr.xml" when "mdvr" is typed beside "mdvr" and "mdvr.xml".
check "native dialogs: icons, buttons, Return and Escape, proposed file, replace question" \
  timeout $((2 * HANG_BOUND)) "$bin/native_ui_check"

check "no GTK warning was printed" no_toolkit_warnings

if ((failures)); then
  echo "window tests: $failures failed (screenshots in test-artifacts/host)"
  exit 1
fi
echo "window tests: all passed"
