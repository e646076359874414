#!/usr/bin/env bash
# Sets up, builds and runs every test of Qorvane Desktop Backup:
#   bash scripts/test.sh
# Installs what is missing (scripts/setup.sh), builds into build/, starts a
# virtual X display for the tests that show windows, runs ctest under Wine
# and stops the display and the wineserver again, however the run ends.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QORVANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"

source "$root/scripts/display.sh"
start_virtual_display
trap 'stop_wine "$build/wineprefix"; stop_virtual_display' EXIT

# The build's tools ran under Wine without a display, and Wine's desktop
# process, once started, keeps the display it started with: end that
# session, and start one for the whole run, kept alive between the test
# programs.
stop_wine "$build/wineprefix"
WINEPREFIX="$build/wineprefix" wineserver -w </dev/null >/dev/null 2>&1 || true
export QORVANE_WINE_PERSIST=1
"$root/scripts/wine-exec" "$build/wineprefix" cmd /c exit </dev/null >/dev/null 2>&1 || true

# The tests' stand-ins for advpack.dll are found in the program's folder only
# if Wine lets a native advpack win over its own.
export WINEDLLOVERRIDES="advpack=n,b"
# Now and then, under the load of a parallel run, a Wine process dies in its
# own teardown after its test has passed and said so. A test that fails is
# run once more; one that fails again fails the run. The tests that passed
# only on their second try are named at the end, so that a rare failure of
# our own cannot pass unseen.
log="$build/last-test-run.log"
set +e
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
bash "$root/scripts/second-tries.sh" "$log"
exit "$status"
