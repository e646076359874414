#!/usr/bin/env bash
# Builds and runs the start-up, memory and idle benchmark under Wine:
#   bash bench/startup.sh [--runs N] [--idle-ms N]
# The table goes to the terminal and to build/bench/startup/results.txt.
# It runs on a virtual display and in a Wine prefix of its own
# (build/bench/startup/wineprefix, or QORVANE_BENCH_PREFIX), and ends every
# Wine process of that prefix afterwards.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QORVANE_BUILD_DIR:-$root/build}"
prefix="${QORVANE_BENCH_PREFIX:-$build/bench/startup/wineprefix}"
out="$build/bench/startup"

bash "$root/scripts/build.sh"

source "$root/scripts/display.sh"
start_virtual_display
trap 'stop_wine "$prefix"; stop_virtual_display' EXIT

# Wine's output goes to files: a helper process that Wine starts keeps
# whatever it inherited open, and a pipe would never see its end.
status=0
"$root/scripts/wine-exec" "$prefix" "$out/startup_bench.exe" "$@" \
  </dev/null >"$out/results.txt" 2>"$out/errors.txt" || status=$?
cat "$out/results.txt"
if [ -s "$out/errors.txt" ]; then
  echo "--- from the driver (also in $out/errors.txt):"
  cat "$out/errors.txt"
fi
exit "$status"
