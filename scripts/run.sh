#!/usr/bin/env bash
# Sets up, builds and starts Qorvane Desktop Backup under Wine:
#   bash scripts/run.sh
# The program runs in a Wine prefix of its own, build/run/wineprefix, whose
# drive D: is the folder build/run/drive-d and whose desktops are real
# folders with a few sample files: nothing outside the build tree is read or
# written. On the X display that DISPLAY names, or on a virtual one when
# none is set.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QORVANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" >/dev/null

run="$build/run"
prefix="$run/wineprefix"
drive_d="$run/drive-d"
"$root/scripts/wine-prefix" "$prefix"
mkdir -p "$drive_d"
ln -sfn "$drive_d" "$prefix/dosdevices/d:"

user="${USER:-$(id -un)}"
user_desktop="$prefix/drive_c/users/$user/Desktop"
shared_desktop="$prefix/drive_c/users/Public/Desktop"
mkdir -p "$user_desktop" "$shared_desktop"

# A few files to back up, the first time only.
if [ -z "$(ls -A "$user_desktop")" ]; then
  printf '下周一前交报告。\n' >"$user_desktop/待办事项.txt"
  mkdir -p "$user_desktop/项目资料"
  printf 'Budget 2027: draft\n' >"$user_desktop/项目资料/budget.txt"
fi
if [ -z "$(ls -A "$shared_desktop")" ]; then
  printf '打印机在三楼。\n' >"$shared_desktop/公告.txt"
  printf 'Wi-Fi: guest\n' >"$shared_desktop/readme.txt"
fi

cat <<INFO
Qorvane Desktop Backup, under Wine:
  the user's desktop ($user)  $user_desktop
  the shared desktop          $shared_desktop
  drive D: (the backup goes to D:\\Qorvane备份)  $drive_d
INFO

source "$root/scripts/display.sh"
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display
  echo "No X display is set: the window opens on the virtual display $DISPLAY, where nobody sees it."
  echo "Set DISPLAY to the display you look at to see and use it."
else
  QORVANE_USE_DISPLAY=1 start_virtual_display
fi
trap 'stop_wine "$prefix"; stop_virtual_display' EXIT

set +e
"$root/scripts/wine-exec" "$prefix" "$build/bin/QorvaneBackup.exe"
code=$?
set -e
echo "The program ended with exit code $code."
