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
  # A web process outlives its window for a moment and may still write its caches here.
  for _ in $(seq 50); do rm -rf "$work" 2>/dev/null && return 0; sleep 0.1; done
  echo "could not remove $work" >&2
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

# -noreset: the server keeps its resources (xrdb) while no client is connected.
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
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

window_of() {  # window_of <pid>: the visible window titled "Varnello" of that process
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --all --onlyvisible --pid "$1" --name '^Varnello$' 2>/dev/null | head -1) || true
    [[ -n $id ]] && { echo "$id"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

exits_with() {  # exits_with <pid> <code>: waits up to 30 s for the process, ends it when overdue
  local deadline=$((SECONDS + 30)) code=0
  while kill -0 "$1" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then kill "$1"; fi
  wait "$1" || code=$?
  ((code == $2))
}

closes_with() {  # closes_with <window> <pid> <code>: closes it as its close button does
  "$bin/close_window" "$1" && exits_with "$2" "$3"
}

titled() {  # titled <title>: the visible window with exactly this title, waited for up to 20 s
  local found
  for _ in $(seq 200); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [[ -n $found ]] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

dialog_of() {  # dialog_of <pid>: a visible dialog window of the process, waited for up to 20 s
  local window
  for _ in $(seq 200); do
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
      if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
        echo "$window"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

shown() { xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }
closed() {  # closed <window>: waits up to 10 s until the window is no longer shown
  for _ in $(seq 100); do
    shown "$1" || return 0
    sleep 0.1
  done
  return 1
}

pick() {  # pick <dialog window> <path>: types the path into the file dialog and accepts it
  [[ -n $1 ]] || return 1
  timeout 5 xdotool windowfocus --sync "$1"
  sleep 0.5
  # "/" opens the location entry whether or not it is shown; the path then replaces its text.
  xdotool key --clearmodifiers slash
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$2"
  xdotool key Return
  closed "$1"
}

name_as() {  # name_as <dialog window> <path>: replaces the proposed name with the path, saves
  [[ -n $1 ]] || return 1
  timeout 5 xdotool windowfocus --sync "$1"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$2"
  # A Return may go to the name's completion first; the dialog closes on a later one.
  for _ in 1 2 3; do
    xdotool key Return
    sleep 1
    shown "$1" || return 0
  done
  return 1
}

press() {  # press <pid> <key>: presses the key in the process's open message box
  local box
  box=$(dialog_of "$1") || return 1
  sleep 1
  timeout 5 xdotool windowfocus --sync "$box"
  sleep 0.5
  xdotool key "$2"
  closed "$box"
}

has_line() { grep -qF -- "$2" "$work/$1.err"; }  # has_line <launch name> <text>: on its errors
logged() {  # logged <launch name> <text>: has_line, waited for up to 20 s
  for _ in $(seq 200); do has_line "$@" && return 0; sleep 0.1; done
  return 1
}
box_open() { dialog_of "$1" >/dev/null; }
waits_for() { for _ in $(seq 200); do [[ -s $1 ]] && return 0; sleep 0.1; done; return 1; }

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
