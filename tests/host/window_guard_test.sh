#!/usr/bin/env bash
# Real-window tests of what keeps the window on its page: a page that tries to leave itself, to
# download and to open windows; the context menu; a killed web process; the inspector's switches.
# Runs under Xvfb with a session bus of its own, over which the accessibility tree tells the
# page's title (where the page is), the entries of the real context menu and the message box's
# text. Each wait has a bound; everything started is ended by its process id.
# Usage: tests/host/window_guard_test.sh <native build directory>
set -euo pipefail
source "$(dirname "$0")/../support/accessibility.sh"

bin=$(realpath "$1")/tests/host
root=$(cd "$(dirname "$0")/../.." && pwd)
artifacts=$root/test-artifacts/host-guard
rm -rf "$artifacts"
mkdir -p "$artifacts"
source "$root/tests/support/xvfb.sh"

at() {  # at <x> <y> <button> [repeat]: a click of the page at that point of the window
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" "$1" "$2" click --repeat "${4:-1}" "$3"
}
route() {  # route <key> [line]: the page tries the key's route, the host refuses it with the
  # line, and the page is still there
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
  xdotool key "$1"
  titled_as "route $1" && { [[ -z ${2:-} ]] || logged guard "$2"; } && titled_as "route $1"
}
tries() {  # tries <key> <title>: the page tries the key's route, which ends with that title
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
  xdotool key "$1"
  titled_as "$2"
}
recorded() { until_ok grep -sqxF -- "$1" "$work/opened"; }  # recorded <address>: the handler got it
menu_is() {  # menu_is <entries...>: the shown context menu holds exactly these, in this order
  local shown
  shown=$(accessible menu) || return 1
  echo "$shown" >>"$artifacts/menus.txt"
  [[ $shown == "$(printf '%s\n' "$@" | head -c -1)" ]]
}
holds() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }  # holds <text>
clipboard_is() { until_ok holds "$1"; }  # clipboard_is <text>: the clipboard comes to hold it
closed_port() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
web_process() { ps --ppid "$1" -o pid=,comm= | awk '$2 ~ /^WebKitWebProc/ { print $1 }'; }
nothing_saved() { [[ -z $(find "$HOME" -type f) ]]; }
# no_connection: the server elsewhere was reached by nothing; what did reach it is shown.
no_connection() { [[ ! -e $work/requests ]] || { sed 's/^/# reached: /' "$work/requests" && false; }; }
told_page_lost() { [[ $(accessible alert) == *"The page stopped unexpectedly"* ]]; }

check "the guard's answers to a real web view's menus and print requests" \
  timeout $((2 * HANG_BOUND)) "$bin/page_guard_check"

record_https "$work/opened"
mkdir -p "$HOME/Downloads" "$XDG_CONFIG_HOME"
printf 'XDG_DOWNLOAD_DIR="%s/Downloads"\n' "$HOME" >"$XDG_CONFIG_HOME/user-dirs.dirs"
/usr/bin/python3 "$root/tests/host/foreign_server.py" "$work/port" "$work/requests" &
started+=($!)
waits_for "$work/port"
port=$(<"$work/port")
elsewhere=http://127.0.0.1:$port

launch guard varnello_guard_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "the guard page is shown and its bridge answers" titled_as "ready 1"
at 220 280 1
xdotool type "$port"
at 700 600 1

# Navigations of the page away from its origin are refused; the page stays, with its state.
check "location set to an http address: refused, the page stays" \
  route h "varnello: refused a navigation to $elsewhere/page"
check "location set to about:blank: refused, the page stays" \
  route b "varnello: refused a navigation to about:blank"
check "location set to another host of the page's scheme: refused, the page stays" \
  route e "varnello: refused a navigation to varnello://elsewhere/index.html"
check "a plain click on a link to an https address: refused, the page stays" \
  route l "varnello: refused a navigation to https://example.test/plain"
check "a frame of an http address: stopped by the policy before its navigation, the page stays" \
  route f

# Downloads: none starts, whatever asks for it.
check "an answer that asks to be saved (Content-Disposition: attachment): refused" \
  route a "varnello: refused a navigation to $elsewhere/attachment"
check "a link with the download attribute: refused" \
  route d "varnello: refused a download of varnello://localhost/assets/guard.js"
check "a blob: link with the download attribute: refused" route o " blob:varnello://localhost/"

# Nothing from elsewhere loads: the page's policy admits its own origin alone.
check "a foreign preconnect, Audio, video, audio, object, worker, script, image, style sheet, fetch, POST and beacon: all refused" \
  tries x "foreign tried"
check "no connection reached the server elsewhere" no_connection

# Bodies that the web view holds as blobs: answered, and the host lives on.
check "a POST of an empty Blob to a page address is answered" tries p "blob 200"
check "a POST of a FormData with a file is answered" tries m "form 200"
check "a Blob sent as a command without the key is closed unanswered" tries c "invoke closed"
check "the host still runs and its bridge answers" tries k "route k"

# No print dialog opens; the page goes on.
check "window.print() returns and the page goes on" tries r printed
check "  ... with no dialog shown" test -z "$(a_dialog_of "$pid")"
check "  ... and one line on the error stream" logged guard "varnello: refused a print dialog"

# New windows: what the link opener admits goes to the default browser, none opens here.
check "a link with target _blank to an https address: the page stays" route t
check "  ... and the default browser gets the address" recorded "https://example.test/blank-link"
check "window.open of an https address: the page stays" route w
check "  ... and the default browser gets the address" recorded "https://example.test/new-window"
check "the plain link went nowhere" test "$(grep -c plain "$work/opened")" = 0

# The context menu: nothing on the page's background or a link; on selected text Copy alone,
# which copies it; in a text field the editing entries.
at 700 600 3
at 60 200 3
at 60 40 1 3
at 60 40 3
check "selected text: the menu holds Copy alone (none on the background or a link)" menu_is Copy
accessible choose Copy
check "Copy puts the selected text on the clipboard" clipboard_is "preview text to copy"
at 220 140 3
check "text field: the editing entries only" menu_is Cut Copy Paste Delete "Select All" \
  "Insert Emoji"
xdotool key Escape

# The drop-down list: the row clicked is the row chosen, and the page has it.
picks() {  # picks <row>: opens the list and clicks that row
  local place
  at 60 350 1
  place=$(accessible row "$1") || return 1
  xdotool mousemove "${place% *}" "${place#* }" click 1
}
check "a click on the drop-down list's third row chooses it" picks third
check "  ... and the page has it" titled_as "picked third"
check "a click on its first row chooses that" picks first
check "  ... and the page has it" titled_as "picked first"
at 60 350 1
xdotool key Down Down Return
check "keys move the list's cursor and Return chooses: the page has the third" \
  titled_as "picked third"
at 60 350 1
xdotool key Escape k
check "Escape closes the list and the next key reaches the page" titled_as "route k"

# A web process that does not answer (stopped, as a long script holds it): after a key that it does
# not take, the user is told the page is not answering; the notice closes by itself once the
# process answers again, or Return (Wait) closes it; the page keeps its document, which then takes
# the key that waited.
told_page_busy() { [[ $(accessible alert) == *"The page is not answering"* ]]; }
busy=$(web_process "$pid")
for answer in itself Return; do
  key=$([[ $answer == itself ]] && echo b || echo e)
  kill -STOP "$busy"
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
  xdotool key "$key"
  check "a web process that does not answer is told in a message box (closed by $answer)" \
    told_page_busy
  box=$(dialog_of "$pid") || box=
  if [[ $answer == Return ]]; then
    check "  ... which Return (Wait) closes" press "$pid" Return
    kill -CONT "$busy"
  else
    kill -CONT "$busy"
    check "  ... which closes by itself once the process answers again" closed "$box" 20
  fi
  check "  ... and the page is kept: its document takes the key that waited" titled_as "route $key"
done
check "  ... in the same web process" test "$(web_process "$pid")" = "$busy"

# A killed web process: the user is told, then the page is loaded again and works.
before=$(web_process "$pid")
kill -KILL "$before"
check "a killed web process is told in a message box" told_page_lost
check "  ... titled with the product name" test "$(xdotool getwindowname "$(dialog_of "$pid")")" = Varnello
check "the message box is closed with Return" press "$pid" Return
check "the page is loaded again and its bridge answers" titled_as "ready 2"
loads=2
check "the page loaded again takes keys" route k
check "it runs in a new web process" test -n "$(web_process "$pid")" -a "$(web_process "$pid")" != "$before"
import -window root "$artifacts/after-crash.png"
# A list of 30,000 options opens, and the window answers its close meanwhile.
list_shown() {  # the list's surface under the long list's element
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root "$artifacts/long-list.png"
  [[ $(convert "$artifacts/long-list.png" -format "%[pixel:p{$((X + 850)),$((Y + 500))}]" info:) == 'srgb(20,33,54)' ]]
}
check "the page makes a list of 30,000 options" tries g "long list"
at 650 350 1
check "a drop-down list of 30,000 options opens" until_ok list_shown
check "the guard window, with the long list open, closes with code 0" closes_with "$window" "$pid" 0
check "no download left a file in the home folder or the download folder" nothing_saved

# The inspector's switches in the environment open no port (each alone opens one in WebKit).
for switch in WEBKIT_INSPECTOR_SERVER WEBKIT_INSPECTOR_HTTP_SERVER; do
  inspector=$(free_port)
  env "$switch=127.0.0.1:$inspector" "$bin/varnello_guard_fixture" >"$work/$switch.out" \
    2>"$work/$switch.err" &
  pid=$!
  started+=("$pid")
  window=$(window_of "$pid") || window=
  check "with $switch set the page is shown" titled_as "ready $((loads += 1))"
  check "$switch opens no port" closed_port "$inspector"
  check "that run closes with code 0" closes_with "$window" "$pid" 0
done

check "still no connection reached the server elsewhere" no_connection

for name in guard WEBKIT_INSPECTOR_SERVER WEBKIT_INSPECTOR_HTTP_SERVER; do cp "$work/$name.err" "$artifacts/$name.err"; done
if ((failures)); then
  echo "window guard tests: $failures failed (screenshots in test-artifacts/host-guard)"
  exit 1
fi
echo "window guard tests: all passed"
