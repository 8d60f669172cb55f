# Sourced by the real-window tests: a display of its own (1920x1080), a temporary home with its
# own XDG folders, counted checks, and helpers that find windows and answer GTK dialogs and
# message boxes with typed keys. Every wait has a bound; everything started is recorded in
# `started` and ended by its process id on exit, and the temporary folder `work` is removed.
# The sourcing script sets `bin`, the folder of the executables that it launches, and
# `artifacts`, where a failed check leaves a screenshot.

work=$(mktemp -d)
started=()
failures=0

cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A web process outlives its window for a moment and may still write its caches here.
  until_ok removed || echo "could not remove $work" >&2
}
removed() { rm -rf "$work" 2>/dev/null; }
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

# The bound of every wait for what another process does (a window, a title, a file, a pixel, a
# process's end), in seconds: only a hang reaches it, never a slow machine. The C++ tests' own is
# tests/support/hang_bound.h, the page tests' tests/support/hang_bound.mjs; the scripts that the
# tests start read it here. A program run whole, which bounds its own waits by it, gets twice
# that (`timeout $((2 * HANG_BOUND))`), so that its own report of a hang comes first.
export HANG_BOUND=60

# within <seconds> <command...>: runs the command every 50 ms until it succeeds, and fails when it
# has not within that many seconds; prints what the succeeding run printed. A bound shorter than
# the hang bound only decides when an action is tried again.
within() {
  local end=$((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000)) out
  shift
  until out=$("$@"); do
    ((${EPOCHREALTIME//[!0-9]/} < end)) || return 1
    sleep 0.05
  done
  [[ -z $out ]] || printf '%s\n' "$out"
}
# until_ok <command...>: within the hang bound; a wait that reaches it says so on the error stream.
until_ok() {
  within "$HANG_BOUND" "$@" && return 0
  echo "# waited $HANG_BOUND s in vain for: $*" >&2
  return 1
}

# -noreset: the server keeps its resources (xrdb) while no client is connected.
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
until_ok test -s "$work/display"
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

window_of() {  # window_of <pid>: the visible window titled "Varnello" of that process, waited for
  local id
  id=$(until_ok window_or_end "$1") && [[ -n $id ]] && echo "$id"
}

exits_with() {  # exits_with <pid> <code>: waits for the process, ends it when it hangs
  local code=0
  until_ok ended "$1" || true
  if kill -0 "$1" 2>/dev/null; then kill "$1"; fi
  wait "$1" || code=$?
  ((code == $2))
}

closes_with() {  # closes_with <window> <pid> <code>: closes it as its close button does
  "$bin/close_window" "$1" && exits_with "$2" "$3"
}

titled() {  # titled <title>: the visible window with exactly this title, waited for
  until_ok found xdotool search --onlyvisible --name "^$1\$"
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
dialog_of() {  # dialog_of <pid>: a visible dialog window of the process, waited for
  until_ok a_dialog_of "$1"
}

shown() { xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }
closed() {  # closed <window> [seconds]: waits (or that many seconds) until it is no longer shown
  within "${2:-$HANG_BOUND}" hidden "$1"
}
hidden() { ! shown "$1"; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
# focused <window>: the window has the keyboard focus, which GTK gives the dialog's entry or
# default button as it maps; keys typed from then on reach them in order.
focused() { [[ -n $1 ]] && timeout "$HANG_BOUND" xdotool windowfocus --sync "$1" &&
  until_ok has_focus "$1"; }

# looks_unlike <window> <picture>: the window's content differs from the picture now
looks_unlike() { import -window "$1" "$work/window-now.png" &&
  ! compare -metric AE "$work/window-now.png" "$2" null: 2>/dev/null; }

pick() {  # pick <dialog window> <path>: types the path into the file dialog and accepts it
  focused "$1" || return 1
  # "/" opens the location entry whether or not it is shown, and the dialog shows it before the
  # path replaces its text. Tried again while the dialog stays open: keys that reach it before
  # it is ready are lost. The last try waits for the dialog's close as long as any wait.
  local try
  for try in 1 2 3; do
    import -window "$1" "$work/dialog-before.png"
    # GTK hands the key's release to the entry that its press just made, so the release waits
    # until the entry is drawn: released at once, it reaches an entry not yet realized.
    xdotool keydown --clearmodifiers slash
    until_ok looks_unlike "$1" "$work/dialog-before.png" || true
    xdotool keyup --clearmodifiers slash
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    closed "$1" $((try < 3 ? 3 : HANG_BOUND)) && return 0
  done
  return 1
}

name_as() {  # name_as <dialog window> <path>: replaces the proposed name with the path, saves
  focused "$1" || return 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$2"
  # A Return may go to the name's completion first; the dialog closes on a later one.
  local try
  for try in 1 2 3; do
    xdotool key Return
    closed "$1" $((try < 3 ? 2 : HANG_BOUND)) && return 0
  done
  return 1
}

press() {  # press <pid> <key>: presses the key in the process's open message box
  local box
  box=$(dialog_of "$1") || return 1
  focused "$box" || return 1
  # Pressed again while the box stays open: a key that reaches it before it is ready is lost.
  local try
  for try in 1 2 3; do
    xdotool key "$2"
    closed "$box" $((try < 3 ? 3 : HANG_BOUND)) && return 0
  done
  return 1
}

has_line() { grep -qF -- "$2" "$work/$1.err"; }  # has_line <launch name> <text>: on its errors
logged() { until_ok has_line "$@"; }  # logged <launch name> <text>: has_line, waited for
box_open() { dialog_of "$1" >/dev/null; }
waits_for() { until_ok test -s "$1"; }  # waits_for <file>: it exists with content

# No program that the tests launched printed a GTK, GDK or GLib warning or critical message; the
# lines it printed are shown.
no_toolkit_warnings() { ! grep -E '(CRITICAL|WARNING) \*\*' "$work"/*.err; }

record_https() {  # record_https <file>: the default handler of https addresses in this home
  # appends each address it is given to <file>, one a line.
  mkdir -p "$XDG_DATA_HOME/applications"
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$1" >"$work/record-url"
  chmod +x "$work/record-url"
  printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=x-scheme-handler/https;\n' \
    "$work/record-url" >"$XDG_DATA_HOME/applications/varnello-recorder.desktop"
  printf '[Default Applications]\nx-scheme-handler/https=varnello-recorder.desktop\n' \
    >"$XDG_DATA_HOME/applications/mimeapps.list"
}
