#!/usr/bin/env bash
# Installs, from Debian's packages, everything that building, running and
# testing Qorvane Desktop Backup needs. Safe to run again: when every package
# is already there it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build
  g++-mingw-w64-i686-posix mingw-w64-i686-dev
  wine wine32:i386
  xvfb
  googletest
  fonts-wqy-zenhei
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Wine takes its ANSI code page (936) from the locale, and the host's
# encoding of file names from the same locale: without the host locale
# itself, no file name with Chinese characters can be made.
ensure_chinese_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
    echo "setup: generating the zh_CN.UTF-8 locale" >&2
    $SUDO localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_chinese_locale
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
ensure_chinese_locale
