#!/usr/bin/env bash
# Makes every image the program ships, from code in assets/tools/ and nothing else:
#   background.jpg, minimize_{0,1,2}.png, close_{0,1,2}.png, app.ico
# then checks them (assets/tools/check_assets.py) and fails loudly if any rule is broken.
#
#   bash assets/make_assets.sh [PREVIEW.png]
#
# With PREVIEW.png it also writes the background squashed to the window's
# 380 x 250, to look at. The normal build uses the committed images and needs
# none of the tools below; only this script does.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tools="$here/tools"
preview="${1:-}"

packages=(python3-numpy libjpeg-turbo-progs libimage-exiftool-perl imagemagick)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "installing ${missing[*]}" >&2
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's own interpreter and ImageMagick by full path: a pyenv or venv python
# earlier in PATH lacks python3-numpy, and a convert earlier in PATH may be a wrapper.
python=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1  # leave no __pycache__ in the tree
convert=/usr/bin/convert

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "rendering the background (about a minute)" >&2
"$python" "$tools/render_landscape.py" "$work/background.ppm" 2048

# Baseline 4:4:4 at quality 96 with its metadata blocks, at the exact byte
# size the window's layout data is laid out for (see the script for how).
"$python" "$tools/encode_background.py" "$work/background.ppm" "$here/background.jpg"

"$python" "$tools/draw_state_images.py" "$here"
"$python" "$tools/draw_app_icon.py" "$here/app.ico"

"$python" "$tools/check_assets.py" "$here"

if [[ -n "$preview" ]]; then
  "$convert" "$here/background.jpg" -resize '380x250!' "$preview"
  echo "preview written to $preview" >&2
fi
