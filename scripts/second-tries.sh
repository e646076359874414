#!/usr/bin/env bash
# Names the tests that failed once and then passed in a ctest log written
# with --repeat until-pass:N. ctest prints every attempt's result line
# ("Test #12: Name ....***Failed", "Test #12: Name .... Passed"); a test
# that failed on every try is in ctest's own list of failures already.
#   second-tries.sh LOG
set -euo pipefail

awk '
  match($0, /Test +#[0-9]+: [^ ]+ /) {
    split(substr($0, RSTART, RLENGTH), words, " ")
    name = words[3]
    if (index($0, "***")) failed[name] = 1
    else if ($0 ~ / Passed /) passed[name] = 1
  }
  END {
    n = 0
    for (name in failed) if (name in passed) list[++n] = name
    if (n == 0) { print "Second tries: none; every test that passed did so at its first try."; exit }
    print "Second tries: " n " test(s) passed only when run again:"
    for (i = 1; i <= n; i++) print "  " list[i]
  }
' "$1"
