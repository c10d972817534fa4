#!/usr/bin/env bash
# Renders the application icon resources/icons/kirabonta.svg into the PNG sizes of the hicolor
# icon theme (resources/icons/hicolor/NxN/apps/kirabonta.png). Run it after changing the SVG
# and commit the PNGs; the build and the package only copy them. Needs rsvg-convert
# (librsvg2-bin), which it installs when missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v rsvg-convert >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends librsvg2-bin
fi
source "$here/scripts/lib/installed_files.sh"
svg="$here/resources/icons/kirabonta.svg"
for size in "${kb_icon_sizes[@]}"; do
  out="$here/resources/icons/hicolor/${size}x${size}/apps/kirabonta.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$out"
  echo "$out"
done
