# Sourced by the real-window tests: a display of its own (1920x1080), a temporary home with its
# own XDG folders, counted checks, and helpers that find windows and answer GTK dialogs and
# message boxes with typed keys. Every wait has a deadline; everything started is recorded in
# `started` and ended by its process id on exit, and the temporary folder `work` is removed.
# The sourcing script sets `bin`, the folder of the executables that it launches, and
# `artifacts`, where a failed check leaves a screenshot.

work=$(mktemp -d)
started=()
failures=0

cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok - $what"; else
    echo "not ok - $what"
    failures=$((failures + 1))
    [[ -n ${DISPLAY:-} ]] && import -window root "$artifacts/failed-$failures.png" 2>/dev/null || true
  fi
}

# until_ok <seconds> <command...>: runs the command every 50 ms until it succeeds, and fails when
# it has not within that many seconds; prints what the succeeding run printed. Every wait for a
# window, a title, a file or a pixel is one.
until_ok() {
  local end=$((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000)) out
  shift
  until out=$("$@"); do
    ((${EPOCHREALTIME//[!0-9]/} < end)) || return 1
    sleep 0.05
  done
  [[ -z $out ]] || printf '%s\n' "$out"
}

# -noreset: the server keeps its resources (xrdb) while no client is connected.
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
until_ok 10 test -s "$work/display"
export DISPLAY=:$(<"$work/display")
unset WAYLAND_DISPLAY
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config
# Settings stay in memory: no settings daemon runs here.
export GSETTINGS_BACKEND=memory
mkdir -p "$HOME"

launch() {  # launch <name> <executable in $bin> [arguments...]: starts it; its pid in $launched
  local name=$1 exe=$2
  shift 2
  "$bin/$exe" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  launched=$!
  started+=("$launched")
}

# found <command...>: the command's first line of output, when it gives one.
found() { local lines; lines=$("$@" 2>/dev/null) && [[ -n $lines ]] && echo "${lines%%$'\n'*}"; }
ended() { ! kill -0 "$1" 2>/dev/null; }  # ended <pid>
# window_or_end <pid>: the process's visible window titled "Varnello", or nothing once it ended.
window_or_end() { found xdotool search --all --onlyvisible --pid "$1" --name '^Varnello$' || ended "$1"; }

window_of() {  # window_of <pid>: the visible window titled "Varnello" of that process, up to 30 s
  local id
  id=$(until_ok 30 window_or_end "$1") && [[ -n $id ]] && echo "$id"
}

exits_with() {  # exits_with <pid> <code>: waits up to 30 s for the process, ends it when overdue
  local code=0
  until_ok 30 ended "$1" || true
  if kill -0 "$1" 2>/dev/null; then kill "$1"; fi
  wait "$1" || code=$?
  ((code == $2))
}

titled() {  # titled <title>: the visible window with exactly this title, waited for up to 20 s
  until_ok 20 found xdotool search --onlyvisible --name "^$1\$"
}

a_dialog_of() {  # a_dialog_of <pid>: a visible dialog window of the process, if one is shown
  local window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      echo "$window"
      return 0
    fi
  done
  return 1
}
dialog_of() {  # dialog_of <pid>: a visible dialog window of the process, waited for up to 20 s
  until_ok 20 a_dialog_of "$1"
}

shown() { xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }
closed() {  # closed <window> [seconds]: waits up to 10 s (or as told) until it is no longer shown
  until_ok "${2:-10}" hidden "$1"
}
hidden() { ! shown "$1"; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
# focused <window>: the window has the keyboard focus, which GTK gives the dialog's entry or
# default button as it maps; keys typed from then on reach them in order.
focused() { [[ -n $1 ]] && timeout 5 xdotool windowfocus --sync "$1" &&
  until_ok 5 has_focus "$1"; }

# looks_unlike <window> <picture>: the window's content differs from the picture now
looks_unlike() { import -window "$1" "$work/window-now.png" &&
  ! compare -metric AE "$work/window-now.png" "$2" null: 2>/dev/null; }

pick() {  # pick <dialog window> <path>: types the path into the file dialog and accepts it
  focused "$1" || return 1
  # "/" opens the location entry whether or not it is shown, and the dialog shows it before the
  # path replaces its text. Tried again while the dialog stays open: keys that reach it before
  # it is ready are lost.
  for _ in 1 2 3; do
    import -window "$1" "$work/dialog-before.png"
    # GTK hands the key's release to the entry that its press just made, so the release waits
    # until the entry is drawn: released at once, it reaches an entry not yet realized.
    xdotool keydown --clearmodifiers slash
    until_ok 5 looks_unlike "$1" "$work/dialog-before.png" || true
    xdotool keyup --clearmodifiers slash
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    closed "$1" 3 && return 0
  done
  return 1
}

name_as() {  # name_as <dialog window> <path>: replaces the proposed name with the path, saves
  focused "$1" || return 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$2"
  # A Return may go to the name's completion first; the dialog closes on a later one.
  for _ in 1 2 3; do
    xdotool key Return
    closed "$1" 2 && return 0
  done
  return 1
}

press() {  # press <pid> <key>: presses the key in the process's open message box
  local box
  box=$(dialog_of "$1") || return 1
  focused "$box" || return 1
  # Pressed again while the box stays open: a key that reaches it before it is ready is lost.
  for _ in 1 2 3; do
    xdotool key "$2"
    closed "$box" 3 && return 0
  done
  return 1
}

box_open() { dialog_of "$1" >/dev/null; }
waits_for() { until_ok 20 test -s "$1"; }  # waits_for <file>: it exists with content

# No program that the tests launched printed a GTK, GDK or GLib warning or critical message; the
# lines it printed are shown.
no_toolkit_warnings() { ! grep -E '(CRITICAL|WARNING) \*\*' "$work"/*.err; }
