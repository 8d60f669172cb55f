#!/bin/bash
# Runs the file service's tests as a user without privileges, as the program's users are: the user
# "varnello-test" is made with useradd when the tests run as root (as in CI); run by another user
# the tests already are unprivileged, and this passes at once. The checkout may lie in a folder
# that others may not enter (a root user's home), so the test program runs in a folder of the
# run's own, its copy there and its working folder, given to that user and removed after.
set -euo pipefail
tests=$1
if ((EUID != 0)); then
  echo "not root: the file tests already run unprivileged"
  exit 0
fi
id varnello-test >/dev/null 2>&1 ||
  useradd --system --no-create-home --shell /usr/sbin/nologin varnello-test
run=$(mktemp -d -p /tmp varnello-unprivileged.XXXXXX)
trap 'rm -rf "$run"' EXIT
cp "$tests" "$run/host_tests"
chown -R varnello-test:varnello-test "$run"
cd "$run"
setpriv --reuid=varnello-test --regid=varnello-test --init-groups \
  env HOME="$run" TMPDIR="$run" "$run/host_tests" --gtest_filter='FileCommands.*:ReplacedFiles.*'
