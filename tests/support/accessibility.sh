# Sourced first by the real-window tests that read the accessibility tree: runs the test again
# inside a session bus of its own, over which the tree is read, and ends with its exit code; then
# gives the test the tree's reader (tests/host/accessible.py) for the process `pid`. The
# bus gets a runtime folder of the run's own, where the accessibility bus makes its socket:
# without one the socket goes to the cache folder of the home, which every other run of the same
# user at the same time shares, and one run's bus then takes another's.
if [[ -z ${VARNELLO_SESSION_BUS:-} ]]; then
  runtime=$(mktemp -d)
  status=0
  VARNELLO_SESSION_BUS=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi

accessible() { timeout $((2 * HANG_BOUND)) /usr/bin/python3 "$root/tests/host/accessible.py" "$pid" "$@"; }
titled_as() { accessible title "$1"; }
