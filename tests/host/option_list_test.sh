#!/usr/bin/env bash
# Real-window tests of the drop-down lists that the host draws: the keys of a list opened with
# the pointer resting where it appears, a real move of the pointer, labels of 1 MiB, and lists
# whose element goes, whose options change, or whose window moves or loses the focus while they
# are open. The accessibility tree tells the page's title and the list's rows. Each wait has a
# deadline; everything started is ended by its process id.
# Usage: tests/host/option_list_test.sh <native build directory>
set -euo pipefail
source "$(dirname "$0")/../support/accessibility.sh"

bin=$(realpath "$1")/tests/host
root=$(cd "$(dirname "$0")/../.." && pwd)
artifacts=$root/test-artifacts/host-lists
rm -rf "$artifacts"
mkdir -p "$artifacts"
source "$root/tests/support/xvfb.sh"

shown_list() { accessible shown "$@"; }
gone_list() { accessible gone "$@"; }
rest_at() {  # rest_at <x> <y>: the pointer moved to that point of the window, and left there
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" "$1" "$2"
}
click_at() { rest_at "$1" "$2" && xdotool click 1; }
# keys_store <value> <keys...>: on the focused #zones, the keys (the first opens its list) leave
# that value, which the page tells once Tab has taken the focus away; Shift+Tab gives it back.
keys_store() {
  local value=$1
  shift
  xdotool key "$1"
  shown_list || return 1
  shift
  xdotool key "$@"
  gone_list && xdotool key Tab && titled_as "blur $value" && xdotool key shift+Tab
}
log_is() { xdotool key k && titled_as "log [$1]"; }  # log_is <changes since the last look>
log_lacks() {  # log_lacks <change>: the changes since the last look do not hold that one
  local log
  xdotool key k
  log=$(accessible titled log) && echo "$log" >>"$artifacts/logs.txt" && [[ $log != *"$1"* ]]
}

launch lists varnello_list_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "the list page is shown" titled_as ready

# Keys, with the pointer resting where #zones's list opens (Cairo is the current option; the
# list opens below the element).
rest_at 150 160
while read -r value keys; do
  # shellcheck disable=SC2086
  check "pointer resting over the list: $keys leaves $value" keys_store "$value" $keys
done <<'CASES'
Cairo space Return
Tokyo space End Return
Auckland space Home Return
Delhi space Down Return
Berlin space Up Return
Dubai space Down Down Return
Tokyo space Page_Down Return
Auckland space End Page_Up Return
Lisbon space l Return
London space l l Return
Delhi space d Return
Dubai space d d Return
Oslo space o Return
Cairo space Down Down Escape
Tokyo Return End Return
CASES

# A real move of the pointer highlights the row under it.
moves_to() {  # moves_to <row>: opens the list with Space and moves the pointer onto that row
  local place
  xdotool key space
  place=$(accessible row "$1") || return 1
  xdotool mousemove "${place% *}" "${place#* }"
  xdotool key Return && gone_list && xdotool key Tab && titled_as "blur $1" && xdotool key shift+Tab
}
check "the pointer moved onto a row highlights it: Return leaves Paris" moves_to Paris
check "a click on the list's element opens it at the current option" \
  eval 'click_at 150 56 && shown_list && xdotool key Return && gone_list'
check "  ... and Return leaves Cairo" eval 'xdotool key Tab && titled_as "blur Cairo"'

# The list goes when the window moves or loses the focus; the value stays.
xdotool key shift+Tab
xdotool key space
check "a list is open" shown_list
xdotool windowmove "$window" 20 20
check "the window moved: the list is gone" gone_list 5
check "  ... and nothing changed" eval 'xdotool key Tab && titled_as "blur Cairo"'
xdotool key shift+Tab space
check "a list is open again" shown_list
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -1)" 2>/dev/null ||
  xdotool windowfocus "$(xwininfo -root | awk '/Window id/ { print $4 }')"
check "the window lost the focus: the list is gone" gone_list 5
timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"

# The element removed while its list is open: the list goes, and no later key chooses on it.
xdotool key k
click_at 950 56
check "the list of the element that goes is open" shown_list
check "  ... the page removed the element" titled_as removed
check "  ... and the list is gone" gone_list 5
xdotool key Down Return
check "  ... Down and Return after it chose nothing" log_is ""

# The options replaced by fewer while the list is open: no row that is gone is chosen.
click_at 950 416
check "the list of the element whose options change is open" shown_list
check "  ... the page replaced its options" titled_as replaced
check "  ... and the list is gone" gone_list 5
xdotool key End Return Escape
check "  ... End and Return after it chose no row that is gone" log_lacks shrinking:-1

# Labels of 1 MiB, in a run of their own whose accessibility tree nobody reads (WebKit's would
# carry them whole): their list is shown, answers its keys at once, and the window closes at once
# meanwhile. Each is seen on the screen: the element in its colour once its options are in, the
# list as its surface's colour under the element. WebKit's own work on such labels, before the
# list is asked of the host and before the element shows them, takes tens of seconds here.
"$bin/close_window" "$window"
check "the first run ends with code 0" exits_with "$pid" 0
coloured() {  # coloured <x> <y> <w> <h> <colour>: the share of the window's area in that colour
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$3x$4+$((X + $1))+$((Y + $2))" +repage -fill white \
    -opaque "$5" -fill black +opaque white -format '%[fx:mean]' info:
}
ready() { [[ $(coloured 405 41 290 3 'srgb(64,160,64)') == 1 ]]; }
filled() { [[ $(coloured 1105 41 290 3 'srgb(32,96,192)') == 1 ]]; }
list_on() { coloured 1110 80 280 100 'srgb(20,33,54)' | awk '{ exit !($1 > 0.2) }'; }
list_off() { ! list_on; }
# WebKit lays out and shapes the 20 MiB of labels itself before the host is asked for the list:
# tens of seconds on a fast machine, so its waits have five times the hang bound.
until_laid_out() { within $((5 * HANG_BOUND)) "$@"; }
NO_AT_BRIDGE=1 launch huge varnello_list_fixture
pid=$launched
window=$(window_of "$pid") || window=
check "the page of the second run is ready" until_ok ready
timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
xdotool key h
check "the page has 20 labels of 1 MiB" until_laid_out filled
click_at 1250 56
check "their list is shown" until_laid_out list_on
xdotool key Down Escape
check "  ... Down and Escape close it" until_ok list_off
click_at 1250 56
check "their list is shown again" until_laid_out list_on
"$bin/close_window" "$window"
check "  ... and the window, closed meanwhile, ends with code 0" eval "until_ok ended $pid && wait $pid"
check "no GTK warning" no_toolkit_warnings

cp "$work/lists.err" "$work/huge.err" "$artifacts/"
if ((failures)); then
  echo "option list tests: $failures failed (screenshots in test-artifacts/host-lists)"
  exit 1
fi
echo "option list tests: all passed"
