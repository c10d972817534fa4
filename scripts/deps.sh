#!/usr/bin/env bash
# Installs the Debian packages Kirabonta needs to build, run and test (as root, or via sudo),
# and any further packages named as arguments.
set -euo pipefail
packages=(build-essential cmake pkg-config qt6-base-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
          libturbojpeg0-dev libgtest-dev libbenchmark-dev
          fonts-noto-cjk xvfb xdotool x11-apps imagemagick libx11-dev perl libmypaint-dev
          libxcb-xkb-dev desktop-file-utils appstream "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
