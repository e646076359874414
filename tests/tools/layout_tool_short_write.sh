#!/usr/bin/env bash
# The layout tool must fail, and say which file, when an output is not
# written in full: each output in turn is made a link to /dev/full, which
# takes no byte. A run into an ordinary folder must succeed, so that the
# failures are the writes' and nothing else's.
#   layout_tool_short_write.sh EMULATOR... -- FORMGEN DESCRIPTION DATA_FOLDER
set -uo pipefail

emulator=()
while [ "$1" != "--" ]; do emulator+=("$1"); shift; done
shift
formgen="$1" description="$2" data="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

run_into() {
  "${emulator[@]}" "$formgen" "$description" "$data" "$1" >"$work/out.txt" 2>&1 </dev/null
}

mkdir "$work/plain"
if run_into "$work/plain"; then
  echo "ok: an ordinary folder takes the four outputs"
else
  echo "FAIL: an ordinary folder: exit $?: $(cat "$work/out.txt")"; failures=$((failures + 1))
fi

for name in layout_data.bin layout_data_size.h code_base.S layout_data.S; do
  folder="$work/full-$name"
  mkdir "$folder"
  ln -s /dev/full "$folder/$name"
  if run_into "$folder"; then
    echo "FAIL: $name on a full device: the tool said it succeeded"; failures=$((failures + 1))
  elif ! grep -q "cannot write .*$name in full" "$work/out.txt"; then
    echo "FAIL: $name on a full device: the tool did not name it: $(cat "$work/out.txt")"; failures=$((failures + 1))
  else
    echo "ok: $name on a full device fails the run: $(cat "$work/out.txt")"
  fi
done

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
