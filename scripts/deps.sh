#!/usr/bin/env bash
# Installs the Debian packages Kirabonta needs to build, run and test (as root, or via sudo),
# and any further packages named as arguments.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/debian-release.sh"
# Each Debian release has its own LLVM (scripts/debian-release.sh): its clang builds the
# sanitizer and fuzz targets, and llvm-N holds llvm-symbolizer, without which the sanitizers
# cannot name the functions in a stack and the leak suppressions that name functions match nothing.
# qt6-wayland and weston: the program runs natively on a Wayland desktop; the e2e tests run it
# under weston.
# qt6-translations-l10n: Qt's own texts (file dialogs, their questions) in Japanese.
# qt6-gtk-platformtheme: the desktop's native file dialogs; the e2e test that checks the
# program keeps its own look under that theme needs it.
# qt6-qpa-plugins (qt6-base-dev brings it too): Qt's TUIO touch plugin, through which the
# e2e touch test puts fingers on the screen.
packages=(build-essential cmake pkg-config qt6-base-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
          libturbojpeg0-dev libgtest-dev libbenchmark-dev qt6-translations-l10n
          fonts-noto-cjk xvfb xdotool x11-apps imagemagick libx11-dev perl libmypaint-dev
          "clang-$kb_llvm" "llvm-$kb_llvm" "libclang-rt-$kb_llvm-dev" "libfuzzer-$kb_llvm-dev" ccache
          qt6-gtk-platformtheme qt6-qpa-plugins qt6-wayland weston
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
