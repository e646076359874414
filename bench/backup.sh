#!/usr/bin/env bash
# Benchmarks a backup click under Wine and prints a small table:
#   bash bench/backup.sh
# Side by side in one run, on the same generated desktops: the utility's own
# backup handler (bench_backup_click), a plain program making the same two
# CopyFolder calls on one file-system object (the baseline), and xcopy /E /I
# /Y making the same two copies. The main set is a user's desktop of 2,000
# files in nested folders, about 200 MB; the growth sets, click and baseline
# only, hold 1,000, 4,000 and 16,000 files of about 10 KB, so that the cost
# per file shows. Each figure is the median of several runs, each
# into an empty backup folder; a run that leaves the backup folder
# incomplete stops the bench, since the utility never reports a failed copy.
#
# The bench has a Wine prefix of its own (build/bench/backup/wineprefix), so
# that it never moves the drive D: of a test run and no other run ends its
# Wine processes; its desktops and drive D: are links into a temporary
# folder, removed at the end. Wine's output of a failed run is kept in
# build/bench/backup/wine.log.
#   QORVANE_BENCH_RUNS   runs per figure for the main set (default 5)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QORVANE_BUILD_DIR:-$root/build}"
runs="${QORVANE_BENCH_RUNS:-5}"
growth_runs=3

work="$(mktemp -d "${TMPDIR:-/tmp}/qorvane-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
bash "$root/scripts/setup.sh"
if ! bash "$root/scripts/build.sh" >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2; exit 1
fi

bin="$build/bench/bin"
prefix="$build/bench/backup/wineprefix"
user=qorvane-bench
export USER="$user"

source "$root/scripts/display.sh"
start_virtual_display

users="$prefix/drive_c/users"
cleanup() {
  local status=$?
  stop_wine "$prefix"
  if [ "$status" -ne 0 ] && [ -f "$work/wine.log" ]; then cp "$work/wine.log" "$build/bench/backup/wine.log"; fi
  stop_virtual_display
  # The links go; the desktops are real, empty folders again.
  rm -f "$prefix/dosdevices/d:"
  local desktop
  for desktop in "$users/Public/Desktop" "$users/$user/Desktop"; do
    if [ -L "$desktop" ]; then rm -f "$desktop"; mkdir -p "$desktop"; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

wine_run() { "$root/scripts/wine-exec" "$prefix" "$@" </dev/null >>"$work/wine.log" 2>&1; }

"$root/scripts/wine-prefix" "$prefix"
mkdir -p "$users/$user" "$work/d"
rm -rf "$users/$user/Desktop" "$users/Public/Desktop"  # real folders of this prefix, or links of a run cut short
ln -sfn "$work/user" "$users/$user/Desktop"
ln -sfn "$work/shared" "$users/Public/Desktop"
ln -sfn "$work/d" "$prefix/dosdevices/d:"
backup="$work/d/Qorvane备份"

bytes_below() { find "$@" -type f -printf '%s\n' 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }

# make_desktops USER-FILES USER-AVERAGE-BYTES: the user's desktop as given,
# and a small shared desktop of 40 files, 100 KB on average.
make_desktops() {
  rm -rf "$work/user" "$work/shared"
  mkdir -p "$work/user" "$work/shared"
  wine_run "$bin/bench_make_desktop.exe" 'C:\users\'"$user"'\Desktop' "$1" "$2" 我的
  wine_run "$bin/bench_make_desktop.exe" 'C:\users\Public\Desktop' 40 102400 公用
  expected_files=$(find "$work/user" "$work/shared" -type f | wc -l)
  expected_bytes=$(bytes_below "$work/user" "$work/shared")
}

# time_one PROGRAM: microseconds of one run into an empty backup folder.
time_one() {
  rm -rf "$backup"
  sync
  local result="$work/result"
  rm -f "$result"
  if ! wine_run "$bin/$1.exe" "Z:${result//\//\\}"; then
    echo "bench: $1 failed (see $work/wine.log)" >&2; exit 1
  fi
  local files bytes
  files=$(find "$backup" -type f 2>/dev/null | wc -l)
  bytes=$(bytes_below "$backup")
  if [ "$files" -ne "$expected_files" ] || [ "$bytes" -ne "$expected_bytes" ]; then
    echo "bench: $1 left $files files, $bytes bytes; expected $expected_files, $expected_bytes" >&2; exit 1
  fi
  cat "$result"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

milliseconds() { median | awk '{ printf "%.0f", $1 / 1000 }'; }

# measure RUNS [xcopy]: the medians of the contenders, their runs
# interleaved so that they share the machine's state; sets click, baseline
# and xcopy (ms; "-" when xcopy is not asked for).
measure() {
  local n=$1 with_xcopy=${2:-} i
  local -a c=() b=() x=()
  time_one bench_backup_click >/dev/null   # the first run of a set warms the caches
  for ((i = 0; i < n; i++)); do
    c+=("$(time_one bench_backup_click)")
    b+=("$(time_one bench_copy_folder_baseline)")
    if [ -n "$with_xcopy" ]; then x+=("$(time_one bench_xcopy)"); fi
  done
  click=$(printf '%s\n' "${c[@]}" | milliseconds)
  baseline=$(printf '%s\n' "${b[@]}" | milliseconds)
  xcopy=-
  if [ -n "$with_xcopy" ]; then xcopy=$(printf '%s\n' "${x[@]}" | milliseconds); fi
}

ratio() { if [ "$2" = - ]; then echo -; else awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; fi; }

row() {  # LABEL
  printf '%-24s %6d %5d %8d %8d %8s %7s %7s %9.1f\n' "$1" "$expected_files" $(( expected_bytes / 1000000 )) \
    "$click" "$baseline" "$xcopy" "$(ratio "$click" "$baseline")" "$(ratio "$click" "$xcopy")" \
    "$(awk -v t="$click" -v n="$expected_files" 'BEGIN { printf "%.1f", t * 1000 / n }')"
}

echo "Backup click under $(wine --version), median of $runs runs (growth sets: $growth_runs); times in ms"
printf '%-24s %6s %5s %8s %8s %8s %7s %7s %9s\n' "set" "files" "MB" "click" "baseline" "xcopy" "c/base" "c/xcopy" \
  "click/1k"

make_desktops 2000 102400
measure "$runs" xcopy
row "2,000 files, ~100 KB"

for files in 1000 4000 16000; do
  make_desktops "$files" 10240
  measure "$growth_runs"
  row "$files files, ~10 KB"
done
echo "files and MB: both desktops (the user's holds the set, the shared one 40 files, ~4 MB); click/1k: ms per 1,000 files."
echo "Goal: click at most 1.05 x baseline."
