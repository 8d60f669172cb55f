#!/usr/bin/env bash
# The Win32 backend's dialogs, message boxes and link opener under Wine on Xvfb: native_ui_check
# shows them and says which window to press which keys in; this script finds that window by name
# and presses them with xdotool, as a user would; then the web view's glue runs through the
# stand-in WebView2 runtime (webview2_page_tests). One Wine start-up for all of it.
# Usage: tests/windows/dialogs_test.sh <folder of native_ui_check.exe and record_address.exe>
# WINEPREFIX names the prefix to use (created when missing).
set -euo pipefail

bin=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
artifacts=$root/test-artifacts/host-win32
mkdir -p "$artifacts"
export WINEPREFIX=$(realpath -m "${WINEPREFIX:-$root/build/windows/wine}") WINEDEBUG=-all
source "$root/tests/support/xvfb.sh"

windows_path() { echo "Z:${1//\//\\}"; }

press() {  # press <window title> <text> <keys...>: focuses the shown window of that name, types
  local title=$1 text=$2 window  # the text over the focused field's (when not empty), presses keys
  shift 2
  if ! window=$(titled "$title"); then  # the check would wait for an answer that never comes
    echo "not ok - no window named $title"
    failures=$((failures + 1))
    kill "$check_pid"
    return
  fi
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window" || true
  sleep 0.2
  if [[ -n $text ]]; then
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$text"
  fi
  xdotool key --clearmodifiers "$@"
}

# A crash ends the check at once instead of waiting in Wine's debugger; a check that ends short of
# its last line fails.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
  /d 'cmd /c exit 1' /f >/dev/null 2>&1

run_check() {  # run_check: shows the dialogs and presses their keys; 0 once the check got through
  rm -f "$work/steps"
  mkfifo "$work/steps"
  wine "$bin/native_ui_check.exe" "$(windows_path "$bin/record_address.exe")" \
    "$(windows_path "$work/opened.txt")" >"$work/steps" 2>"$work/check.err" &
  check_pid=$!
  started+=("$check_pid")
  finished=
  while IFS= read -r line; do
    line=${line%$'\r'}  # the program's text output ends its lines with CR LF
    if [[ $line == press$'\t'* ]]; then
      IFS=$'\t' read -r _ title keys text <<<"$line"
      # shellcheck disable=SC2086 # the keys are separate words
      press "$title" "$text" $keys
    elif [[ $line == "checks done" ]]; then
      finished=1
    else
      echo "$line"
      [[ $line == "not ok"* ]] && import -window root "$artifacts/failed-$((++failures)).png" 2>/dev/null
    fi
  done <"$work/steps"
  code=0
  wait "$check_pid" || code=$?
  [[ -n $finished ]]
}

# Wine's own file dialog (comdlg32) now and then reads a null pointer as the first one opens; such a
# crash runs the check again, up to three times in all, and is said. Any other short end fails.
for attempt in 1 2 3; do
  run_check && break
  if ! grep -q 'Unhandled page fault' "$work/check.err" || ((attempt == 3)); then
    echo "not ok - the dialogs check ended before its last check (exit code $code)"
    failures=$((failures + 1))
    break
  fi
  echo "# Wine's file dialog crashed ($(head -1 "$work/check.err")); the check runs again"
  failures=0
done
if [[ -n $finished ]] && ((code != 0 && failures == 0)); then
  echo "not ok - the dialogs check ended with exit code $code"
  failures=$((failures + 1))
fi
((failures == 0)) || cat "$work/check.err"
# The web view's glue through the stand-in runtime, in a window on this display.
code=0
wine "$bin/webview2_stand_in/webview2_page_tests.exe" >"$work/webview2.out" 2>&1 || code=$?
if ((code != 0)); then
  cat "$work/webview2.out"
  echo "not ok - the web view's tests through the stand-in runtime (exit code $code)"
  failures=$((failures + 1))
fi
if ((failures)); then
  echo "Win32 dialog tests: $failures failed (screenshots in test-artifacts/host-win32)"
  exit 1
fi
echo "Win32 dialog tests: all passed"
