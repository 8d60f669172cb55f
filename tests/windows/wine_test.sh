#!/usr/bin/env bash
# The Windows program as outside tools and Wine see it: its header and resources, and its start
# with no WebView2 runtime, which fails as a start-up failure does; then the host's tests built
# for Windows, and the default window icon at 144 dpi. One Wine prefix of the build's own, kept
# by one Wine server for every program (its first start takes tens of seconds).
# Usage: tests/windows/wine_test.sh <Windows build directory>
set -euo pipefail

build=$(realpath "$1")
bin=$build/tests/windows
root=$(cd "$(dirname "$0")/../.." && pwd)
artifacts=$root/test-artifacts/windows
mkdir -p "$artifacts"
source "$root/tests/support/xvfb.sh"

export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A server of this prefix left without a display would show no window: this run starts its own.
# The server works in the prefix's folder, which wineboot fills on a fresh build.
mkdir -p "$WINEPREFIX"
wineserver --kill 2>/dev/null || true
wineserver --wait
wineserver --persistent=120
trap 'wineserver --kill; cleanup' EXIT
wineboot --init
# A run that ended early may have left another DPI in the prefix.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
exe=$build/varnello.exe

# The header: a GUI program with a stack reserve of 1 MiB.
header=$(x86_64-w64-mingw32-objdump -p "$exe")
check "a Windows GUI program" grep -q 'Subsystem		00000002	(Windows GUI)' <<<"$header"
check "stack reserve 1 MiB" grep -q 'SizeOfStackReserve	0000000000100000' <<<"$header"

# The imports: no function that Windows 10's first release (1507) lacks, which would keep the
# program from loading there (the system refuses a program with an import it cannot find); the
# program looks such functions up at run time.
newer_than_1507=(
  # user32, Windows 10 1607
  AdjustWindowRectExForDpi AreDpiAwarenessContextsEqual EnableNonClientDpiScaling
  GetAwarenessFromDpiAwarenessContext GetDpiForSystem GetDpiForWindow GetSystemMetricsForDpi
  GetThreadDpiAwarenessContext GetWindowDpiAwarenessContext IsValidDpiAwarenessContext
  SetThreadDpiAwarenessContext SystemParametersInfoForDpi
  # user32, Windows 10 1703 and 1803
  SetProcessDpiAwarenessContext SetDialogControlDpiChangeBehavior SetDialogDpiChangeBehavior
  GetDpiAwarenessContextForProcess GetDpiFromDpiAwarenessContext GetSystemDpiForProcess
  GetThreadDpiHostingBehavior GetWindowDpiHostingBehavior SetThreadDpiHostingBehavior
  # kernel32, Windows 10 1607
  GetThreadDescription SetThreadDescription
)
# Each imported function's name, one a line: the last word of each line of the import tables.
imported=$(awk '/^\tDLL Name:/ { on = 1; next } on && NF == 0 { on = 0 }
  on && $1 ~ /^[0-9a-f]+$/ { print $NF }' <<<"$header")
imports_none_of() { ! grep -qxF -f <(printf '%s\n' "$@") <<<"$imported"; }
check "the import tables are read" grep -qx CreateWindowExW <<<"$imported"
check "no import that Windows 10 1507 lacks (${#newer_than_1507[@]} named)" \
  imports_none_of "${newer_than_1507[@]}"

# The resources, as wrestool lists and extracts them.
resources=$(wrestool -l "$exe")
listed() { grep -q -- "--type=$1 --name=$2 --language=1033" <<<"$resources"; }
check "icon group 32512" listed 14 32512
check "application manifest 1" listed 24 1
check "version block 1" listed 16 1
png_of() {  # png_of <icon number> <size>: the icon resource is a PNG of that size, 8-bit RGBA
  wrestool -x --raw --type=3 --name="$1" "$exe" >"$work/icon-$1.png"
  [[ $(head -c 8 "$work/icon-$1.png" | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] &&
    [[ $(identify -format '%wx%h %[channels]' "$work/icon-$1.png") == "$2x$2 srgba"* ]]
}
number=1
for size in 16 24 32 48 64 256; do
  check "icon $number: $size x $size PNG, RGBA" png_of "$number" "$size"
  number=$((number + 1))
done
check "group 32512 lists the six images" \
  test "$(wrestool -x --raw --type=14 --name=32512 "$exe" | od -An -j4 -N2 -tu2 | tr -d ' ')" = 6
manifest=$(wrestool -x --raw --type=24 --name=1 "$exe")
check "manifest: the Common Controls 6.0 dependency" \
  grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest"
check "manifest: 334 bytes" test "$(wrestool -x --raw --type=24 --name=1 "$exe" | wc -c)" = 334
# The block's texts in UTF-16, each key followed by its value.
version=$(wrestool -x --raw --type=16 --name=1 "$exe" | strings -el -n 1)
version_says() { [[ $(grep -x -A1 "$1" <<<"$version" | tail -1) == "$2" ]]; }
check "version: ProductName Varnello" version_says ProductName Varnello
check "version: CompanyName ostrel" version_says CompanyName ostrel
check "version: FileVersion 1.0.0" version_says FileVersion 1.0.0
check "version: ProductVersion 1.0.0" version_says ProductVersion 1.0.0

# Starts: the shipped program with its loader beside it, where no WebView2 runtime is installed.
wine_run() {  # wine_run <name> <exe>: runs it to its end; its exit code in $code
  code=0
  timeout $((2 * HANG_BOUND)) wine "$2" >"$work/$1.out" 2>"$work/$1.err" || code=$?
}
has_line() { grep -qF -- "$2" "$work/$1.err"; }
no_window() { ! xdotool search --name '^Varnello$' >/dev/null 2>&1; }
wine_run shipped "$exe"
check "no WebView2 runtime: \"Failed to setup app: \" and the loader's error" \
  grep -q '^Failed to setup app: no WebView2 runtime could be found: .*(HRESULT 0x' "$work/shipped.err"
check "no WebView2 runtime: exit code 101" test "$code" = 101
check "no WebView2 runtime: no window stays" no_window
# Started as Explorer starts a program (start's ShellExecuteEx): with no standard handles, so no
# error stream (a closed descriptor 2 is not that: Wine gives the program a handle for it). The
# same text in a message box titled Varnello, and exit code 101 once it is answered.
wine start /wait /unix "$exe" >"$work/unheard.out" 2>"$work/unheard.err" &
pid=$!
started+=("$pid")
box=$(titled Varnello) || box=
check "no error stream: a message box titled Varnello" test -n "$box"
box_says() { [[ $(wine "$bin/box_text.exe" Varnello | tr -d '\r') == "$1"* ]]; }
check "no error stream: the box says \"Failed to setup app: \" and the loader's error" \
  box_says "Failed to setup app: no WebView2 runtime could be found: "
check "no error stream: exit code 101 once the box is answered" \
  eval 'focused "$box" && xdotool key Return && exits_with "$pid" 101'
check "no error stream: no window stays" no_window
# Started with an error stream that takes no text or that nobody reads, as launchers and
# scheduled tasks may pass one: a file open only for reading, the null device, a full disk (a
# small file system of its own, in a mount namespace of its own), a pipe whose reading end was
# closed, a handle closed before the start. The box each time, and 101 once it is answered.
unread() {  # unread <kind>: the shipped program, started with that error stream
  case $1 in
    read-only) : >"$work/read-only.txt" && exec wine "$exe" 2<"$work/read-only.txt" ;;
    null-device) exec wine "$exe" 2>/dev/null ;;
    full-disk)
      mkdir -p "$work/full"
      exec unshare -m bash -c 'mount -t tmpfs -o size=4k tmpfs "$1" || exit 3
        head -c 4096 /dev/zero >"$1/fill" 2>/dev/null
        ! printf x >"$1/probe" 2>/dev/null || exit 3
        exec wine "$2" 2>"$1/error-stream.txt"' _ "$work/full" "$exe" ;;
    *) exec wine "$bin/with_error_stream.exe" "$1" "$(winepath -w "$exe")" ;;
  esac
}
for kind in read-only null-device full-disk pipe-without-reader closed; do
  unread "$kind" >"$work/unread-$kind.out" 2>&1 &
  pid=$!
  started+=("$pid")
  box=$(titled Varnello) || box=
  check "error stream $kind: a message box titled Varnello" test -n "$box"
  check "error stream $kind: the box says \"Failed to setup app: \" and the loader's error" \
    box_says "Failed to setup app: no WebView2 runtime could be found: "
  check "error stream $kind: exit code 101 once the box is answered" \
    eval 'focused "$box" && xdotool key Return && exits_with "$pid" 101'
done
# Written whole to a pipe that is read, as to the file above: the text there, and no box.
code=0
timeout $((2 * HANG_BOUND)) wine "$exe" 2>&1 >/dev/null | cat >"$work/piped.err" || code=${PIPESTATUS[0]}
check "error stream a pipe that is read: the text there, exit code 101, no box" \
  eval 'has_line piped "Failed to setup app: no WebView2 runtime could be found: " && ((code == 101))'
wine_run no_thread "$bin/varnello_no_context_thread.exe"
check "context thread not created: its text" \
  has_line no_thread "unable to create thread with 8MiB stack: "
check "context thread not created: reported from the main thread" \
  has_line no_thread "thread 'main' failed at host/context_thread.cpp"
check "context thread not created: exit code 101" test "$code" = 101
wine_run failing "$bin/varnello_failing_context.exe"
check "context fails: the thread's own report" has_line failing "thread 'generated-ctx' failed:"
check "context fails: the line that says so" \
  has_line failing "the generated context failed during creation"
check "context fails: exit code 101" test "$code" = 101
check "after the failures no window stays" no_window

# The window "main" as it shows before its web view fills it (the runtime's environment stands
# in): titled, 1440 x 900 inside at 96 dpi, centred on 1920 x 1080, painted all over in the page's
# own background colour (no white), the 32 x 32 icon; closing it ends the process with 0. The same where the system lacks the DPI calls newer than Windows 10's
# first release, and where it has none of the calls looked up: the older ways give the same
# window (144 dpi below). Its least size of 1100 x 700 is the system's to keep while a user drags
# its frame: Wine gives the X server no such hint for a resizable window, and with no window
# manager nothing here drags, so it is not observed here.
geometry_is() {  # geometry_is <window> <position> [size]
  xdotool getwindowgeometry "$1" | grep -q "Position: $2 " &&
    { [[ -z $3 ]] || xdotool getwindowgeometry "$1" | grep -q "Geometry: $3$"; }
}
icon_is() { [[ $(xprop -id "$1" _NET_WM_ICON) == *"Icon ($2)"* ]]; }
# The colour of --bg-0 in the page's style sheet, as ImageMagick names it.
page_rgb=$(grep -o -- '--bg-0: #[0-9a-fA-F]\{6\}' "$root/ui/src/styles.css" | cut -d'#' -f2)
page_colour="srgb($((16#${page_rgb:0:2})),$((16#${page_rgb:2:2})),$((16#${page_rgb:4:2})))"
painted() {  # painted <picture>: the inner area one colour, the page's; nothing white anywhere
  [[ $(convert "$1" -crop 1440x900+240+99 +repage -format '%k %[pixel:p{0,0}]' info:) == \
    "1 $page_colour" ]] && ! convert "$1" -unique-colors txt:- | grep -qi '#FFFFFF'
}
shot() { import -window root "$artifacts/before-web-view.png" && painted "$artifacts/before-web-view.png"; }
window_shows() {  # window_shows <program> <dpi> <position> <inner size> <icon size>
  local what="$2 dpi, ${programs[$1]}" pid window
  wine "$bin/$1.exe" >"$work/$1.out" 2>"$work/$1.err" &
  pid=$!
  started+=("$pid")
  window=$(titled Varnello) || window=
  check "$what: the window \"main\" shows, titled Varnello" test -n "$window"
  # The frame's caption lies above the inner area, which X shows: centred is the whole window.
  # Under load X may see the window mapped before Wine has moved it into place.
  if [[ -n $4 ]]; then
    check "$what: $4 inside, centred" until_ok geometry_is "$window" "$3" "$4"
  else
    check "$what: larger than the work area, maximised inside it" reported_fits "$1" "$2"
  fi
  if [[ $1 == varnello_window ]]; then
    check "$what: before its web view, the page's background colour $page_colour, no white" \
      until_ok shot
  fi
  check "$what: the window carries the $5 icon" icon_is "$window" "$5"
  check "$what: closing the window ends the process with code 0" \
    eval '"$root/build/native/tests/host/close_window" "$window" && exits_with "$pid" 0'
}
declare -A programs=([varnello_window]="every DPI call"
  [varnello_window_1507]="the DPI calls of Windows 10 1507"
  [varnello_window_no_dpi_calls]="no DPI call looked up")
for program in varnello_window varnello_window_1507 varnello_window_no_dpi_calls; do
  window_shows "$program" 96 240,99 1440x900 "32 x 32"
done
# Windows 10 1607 scales the frame of a per-monitor (v1) window only when asked while it is made.
programs[varnello_window_1607]="the DPI calls of Windows 10 1607"
window_shows varnello_window_1607 96 240,99 1440x900 "32 x 32"
check "the DPI calls of Windows 10 1607: the frame's scaling asked for while the window is made" \
  grep -q '^EnableNonClientDpiScaling varnello being made' "$work/varnello_window_1607.err"

# Told of another DPI, as when it moves to a monitor of that DPI, with the frame it had scaled as
# the suggestion: along each axis the suggested size where the work area holds it, else the work
# area's, and the whole frame inside the work area.
told_axis_fits() {  # told_axis_fits <start> <end> <start after> <end after> <work start> <work end> <ratio's numerator> <denominator>
  local suggested=$(((($2 - $1) * $7 + $8 / 2) / $8)) room=$(($6 - $5))
  (($3 >= $5 && $4 <= $6 && $4 - $3 == (suggested < room ? suggested : room)))
}
told_fits() {  # told_fits <report before> <report after> <new dpi>
  local -a f g
  read -r -a f <<<"$1"
  read -r -a g <<<"$2"
  ((g[18] == 0)) &&
    told_axis_fits "${f[1]}" "${f[3]}" "${g[1]}" "${g[3]}" "${g[13]}" "${g[15]}" "$3" "${f[11]}" &&
    told_axis_fits "${f[2]}" "${f[4]}" "${g[2]}" "${g[4]}" "${g[14]}" "${g[16]}" "$3" "${f[11]}"
}
two_frames() { (($(grep -c '^frame ' "$1") >= 2)) && grep '^frame ' "$1" | tr -d '\r'; }
told_dpi() {  # told_dpi <new dpi>: the window shown at 96 dpi, then told of the new one
  local pid frames
  VARNELLO_WINDOW_NEW_DPI=$1 wine "$bin/varnello_window.exe" >/dev/null 2>"$work/told-$1.err" &
  pid=$!
  started+=("$pid")
  frames=$(until_ok two_frames "$work/told-$1.err") || frames=
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "# told of $1 dpi: ${frames//$'\n'/ -> }"
  [[ -n $frames ]] && told_fits "${frames%%$'\n'*}" "${frames##*$'\n'}" "$1"
}
for dpi in 120 144; do
  check "told of $dpi dpi: the frame suggested, fitted inside the work area" told_dpi "$dpi"
done

# The program whole through the stand-in WebView2 runtime beside it, which asks for the start
# address, records the answer and closes the window: the page is served from the page files and
# the process ends with 0.
journal=$work/stand-in.txt
code=0
VARNELLO_STAND_IN_JOURNAL="Z:${journal//\//\\}" timeout $((2 * HANG_BOUND)) \
  wine "$bin/webview2_stand_in/program/varnello_stand_in.exe" >"$work/stand-in.out" \
  2>"$work/stand-in.err" || code=$?
check "through the stand-in runtime: the environment over the installed runtime" \
  grep -q '^CreateCoreWebView2EnvironmentWithOptions browser installed data ' "$journal"
first_line() { grep -n -m1 -- "$1" "$journal" | cut -d: -f1; }
bridge_first() {
  local bridge start
  bridge=$(first_line "Object.defineProperty(window, '__HOST_BRIDGE__'")
  start=$(first_line '^Navigate varnello://localhost/index.html$')
  [[ -n $bridge && -n $start ]] && ((bridge < start))
}
check "through the stand-in runtime: the bridge added before the start address" bridge_first
check "through the stand-in runtime: the start page answered from the page files" \
  grep -qx 'answer 200 OK' "$journal"
# The profile: the runtime keeps it in EBWebView inside the folder it is given.
check "through the stand-in runtime: the profile at %LOCALAPPDATA%\\com.ostrel.varnello.desktop\\EBWebView" \
  grep -qE '^CreateCoreWebView2EnvironmentWithOptions browser installed data C:\\users\\[^\\]+\\AppData\\Local\\com\.ostrel\.varnello\.desktop$' "$journal"
profile=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/com.ostrel.varnello.desktop/EBWebView
check "through the stand-in runtime: the profile folder made there, none inside it" \
  eval 'test -d "$profile" && ! test -e "$profile/EBWebView"'
count_between() {  # count_between <from line> <to line> <call>: how often the call comes between
  sed -n "/^$1\$/,/^$2\$/p" "$journal" | grep -c -- "$3" || true
}
before_start() {  # before_start <call>: it comes before the start address is asked for
  local call start
  call=$(first_line "$1")
  start=$(first_line '^Navigate varnello://localhost/index.html$')
  [[ -n $call && -n $start ]] && ((call < start))
}
check "through the stand-in runtime: the page's background colour before the first navigation" \
  before_start "^put_DefaultBackgroundColor 255 $((16#${page_rgb:0:2})) $((16#${page_rgb:2:2})) $((16#${page_rgb:4:2}))$"
check "through the stand-in runtime: the focus in the web view after start-up" before_start '^MoveFocus 0$'
check "through the stand-in runtime: the page scripts as one script, added once" \
  test "$(grep -c '^AddScriptToExecuteOnDocumentCreated ' "$journal")" = 1
check "through the stand-in runtime: one move notice for each of two moves" \
  test "$(count_between 'play move' 'play minimise' '^NotifyParentWindowPositionChanged$')" = 2
check "through the stand-in runtime: hidden when minimised" \
  test "$(count_between 'play minimise' 'play restore' '^put_IsVisible 0$')" = 1
check "through the stand-in runtime: shown again on restore" \
  test "$(count_between 'play restore' 'play leave' '^put_IsVisible 1$')" = 1
check "through the stand-in runtime: the focus back in the web view when the window is active again" \
  test "$(count_between 'play come back' 'play message box' '^MoveFocus 0$')" -ge 1
check "through the stand-in runtime: the focus back in the web view after a message box closed" \
  test "$(sed -n '/^play message box$/,$p' "$journal" | grep -c '^MoveFocus 0$')" -ge 1
check "through the stand-in runtime: two message boxes at once, the window disabled until both closed" \
  eval 'grep -qx "two boxes: enabled with one open 0" "$journal" && grep -qx "two boxes: enabled once both closed" "$journal"'
check "through the stand-in runtime: every step of the journey ended" \
  eval '! grep -q " did not end$" "$journal"'
# What the platform applies of the window settings, as the window is when the web view is made in
# it: its title, its least inner size, and the web view filling its 1440 x 900 inner area.
check "through the stand-in runtime: the window titled Varnello, at least 1100 x 700 inside" \
  grep -qx 'window Varnello least 1100x700' "$journal"
check "through the stand-in runtime: the web view fills the 1440 x 900 inner area" \
  grep -qx 'put_Bounds 1440x900' "$journal"
check "through the stand-in runtime: exit code 0 once the window closed" test "$code" = 0
# A runtime older than the one whose interfaces the program needs.
code=0
VARNELLO_STAND_IN_RUNTIME_VERSION=109.0.1518.78 timeout $((2 * HANG_BOUND)) \
  wine "$bin/webview2_stand_in/program/varnello_stand_in.exe" >"$work/old-runtime.out" \
  2>"$work/old-runtime.err" || code=$?
check "runtime 109: \"Failed to setup app: \" with the version found and the version needed" \
  has_line old-runtime "Failed to setup app: the WebView2 runtime found is version 109.0.1518.78; version 110.0.1587.40 or later is needed"
check "runtime 109: exit code 101" test "$code" = 101
check "runtime 109: no window stays" no_window

# The live check for a real Windows machine: with no WebView2 runtime here it checks nothing and
# says so.
code=0
timeout $((2 * HANG_BOUND)) wine "$bin/live_check/varnello_live_check.exe" "Z:${work//\//\\}\\live-check.txt" \
  >"$work/live-check.out" 2>"$work/live-check.err" || code=$?
check "the live check: \"no WebView2 runtime was found\", nothing checked, on its output" \
  grep -q '^no WebView2 runtime was found (.*): nothing was checked' "$work/live-check.out"
check "the live check: the same line in its report file" \
  grep -q '^no WebView2 runtime was found (.*): nothing was checked' "$work/live-check.txt"
check "the live check: exit code 2 (nothing checked)" test "$code" = 2

# The host's native tests built for Windows, then the icon at 144 dpi.
quietly() {  # quietly <name> <command...>: its output only when it fails
  "${@:2}" >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; return 1; }
}
# A full disk for the write in place: a small tmpfs where the test may mount one (Wine reaches it
# through its drive of the root folder), else the case is skipped.
mkdir -p "$work/full"
if mount -t tmpfs -o size=1m tmpfs "$work/full" 2>/dev/null; then
  export VARNELLO_FULL_DISK="Z:${work//\//\\}\\full"
fi
check "the host's tests for Windows pass under Wine" \
  quietly ctest ctest --test-dir "$build" --output-on-failure
if [[ -n ${VARNELLO_FULL_DISK:-} ]]; then umount "$work/full"; fi
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
check "at 144 dpi the default window icon is 48 x 48, the group's own image" \
  quietly icon-144 env VARNELLO_ICON_SIZE=48 wine "$bin/win32_platform_tests.exe" \
  --gtest_filter='WindowIcon.*'

# The window before its web view on screens of other sizes and DPIs, each an X server of its own
# with a Wine server started for it. Its whole frame lies inside the work area of its monitor.
# Along each axis where the frame of 1440 x 900 logical pixels inside fits the work area, it is
# centred and its inner area has that size; where it does not, the frame spans the work area and
# its inner area is no smaller than the least size, 1100 x 700; where even the least size does not
# fit, the window is maximised, its inner area inside the work area. Wine takes the DPI from the
# registry's LogPixels.
axis_fits() {  # axis_fits <start> <end> <inner> <work start> <work end> <asked> <least>
  local size=$(($2 - $1)) room=$(($5 - $4))
  (($1 >= $4 && $2 <= $5)) || return 1
  if (($6 + size - $3 <= room)); then
    (($1 == $4 + (room - size) / 2 && $3 == $6))
  else
    ((size == room && $3 >= $7))
  fi
}
frame_fits() {  # frame_fits <line of the window's report> <dpi>
  local -a f
  read -r -a f <<<"$1"
  local inner_x=$((f[8] - f[6])) inner_y=$((f[9] - f[7]))
  local least_x=$((1100 * $2 / 96 + f[3] - f[1] - inner_x))
  local least_y=$((700 * $2 / 96 + f[4] - f[2] - inner_y))
  ((f[11] == $2)) || return 1
  if ((least_x > f[15] - f[13] || least_y > f[16] - f[14])); then
    ((f[18] == 1 && f[6] >= f[13] && f[7] >= f[14] && f[8] <= f[15] && f[9] <= f[16]))
  else
    ((f[18] == 0)) &&
      axis_fits "${f[1]}" "${f[3]}" "$inner_x" "${f[13]}" "${f[15]}" $((1440 * $2 / 96)) \
        $((1100 * $2 / 96)) &&
      axis_fits "${f[2]}" "${f[4]}" "$inner_y" "${f[14]}" "${f[16]}" $((900 * $2 / 96)) \
        $((700 * $2 / 96))
  fi
}
reported_fits() {  # reported_fits <program> <dpi>: the frame that the program reported fits
  local report
  report=$(until_ok grep -m1 '^frame ' "$work/$1.err") || return 1
  frame_fits "${report%$'\r'}" "$2"
}
# 2160 x 1350 inside does not fit 1920 x 1080, nor does 1650 x 1050: the window is maximised.
for program in varnello_window varnello_window_1507 varnello_window_no_dpi_calls; do
  window_shows "$program" 144 "" "" "48 x 48"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null

placed_on() {  # placed_on <width>x<height> <dpi>
  local report pid server display=$DISPLAY
  Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$work/display-$1-$2" \
    2>"$work/xvfb-$1-$2.log" &
  server=$!
  started+=("$server")
  until_ok test -s "$work/display-$1-$2" || return 1
  export DISPLAY=:$(<"$work/display-$1-$2")
  # Wine's desktop process, which the first program starts, tells every program the screen's size.
  # Now and then (Wine 8) a Wine server's desktop tells another screen or DPI than this one for
  # as long as it runs: the window is measured only in a Wine server that tells this screen.
  for _ in 1 2 3; do
    wineserver --kill
    wineserver --wait
    wineserver --persistent=120
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null
    wine "$bin/varnello_window.exe" >/dev/null 2>"$work/placed.err" &
    pid=$!
    started+=("$pid")
    report=$(until_ok grep -m1 '^frame ' "$work/placed.err") || report=
    report=${report%$'\r'}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ $report == *" dpi $2 work 0 0 ${1/x/ } "* ]] && break
    echo "# $1 at $2 dpi, Wine told another screen: $report"
  done
  wineserver --kill
  wineserver --wait
  kill "$server"
  wait "$server" 2>/dev/null || true
  export DISPLAY=$display
  echo "# $1 at $2 dpi: $report"
  [[ $report == *" dpi $2 work 0 0 ${1/x/ } "* ]] && frame_fits "$report" "$2"
}
for screen in 1366x768:96 1366x768:120 1920x1080:96 1920x1080:120 1920x1080:144 2560x1440:144; do
  check "on a ${screen%%:*} screen at ${screen##*:} dpi: the frame inside the work area, 1440 x 900 logical inside where it fits, else no less than 1100 x 700, else maximised" \
    placed_on "${screen%%:*}" "${screen##*:}"
done
wineserver --persistent=120
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null

if ((failures)); then
  for name in shipped no_thread failing; do
    [[ -f $work/$name.err ]] && { echo "--- $name.err"; cat "$work/$name.err"; }
  done
  echo "Windows tests: $failures failed"
  exit 1
fi
echo "Windows tests: all passed"
