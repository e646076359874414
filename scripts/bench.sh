#!/usr/bin/env bash
# Runs every benchmark of Qorvane Desktop Backup under Wine and prints their
# tables:  bash scripts/bench.sh
#   bench/startup.sh  start-up, memory and idle CPU against a baseline
#   bench/backup.sh   a backup click against the same copies made directly
# Each uses a Wine prefix and display of its own; neither belongs in a test
# run. Exits non-zero when a benchmark misses one of its goals.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
status=0
bash "$root/bench/startup.sh" || status=1
echo
bash "$root/bench/backup.sh" || status=1
exit "$status"
