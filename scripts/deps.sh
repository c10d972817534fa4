#!/usr/bin/env bash
# Installs the Debian packages Kirabonta needs (as root, or via sudo), and any further packages
# named as arguments:
#   scripts/deps.sh --run [PACKAGE...]   what building and running the program need
#                                        (scripts/run.sh)
#   scripts/deps.sh [PACKAGE...]         that and what the tests, the sanitizer and fuzz
#                                        builds and the benchmarks need (scripts/test.sh, CI)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/debian-release.sh"
run_only=0
if [ "${1:-}" = --run ]; then
    run_only=1
    shift
fi
# Building and running: the compiler and CMake, Qt 6 (qt6-base-dev brings qt6-qpa-plugins), the
# image libraries, and what the program uses at run time:
# qt6-translations-l10n: Qt's own texts (file dialogs, their questions) in Japanese.
# qt6-gtk-platformtheme: the desktop's native file dialogs.
# qt6-wayland: the program runs natively on a Wayland desktop.
# fonts-noto-cjk: the Japanese labels. libxcb-xkb-dev: detectable auto-repeat under X11.
packages=(build-essential cmake pkg-config qt6-base-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
          qt6-translations-l10n fonts-noto-cjk qt6-gtk-platformtheme qt6-wayland libxcb-xkb-dev)
# The tests, sanitizers, fuzzing and benchmarks:
# Each Debian release has its own LLVM (scripts/debian-release.sh): its clang builds the
# sanitizer and fuzz targets, and llvm-N holds llvm-symbolizer, without which the sanitizers
# cannot name the functions in a stack and the leak suppressions that name functions match nothing.
# weston: the e2e tests run the program under it. qt6-qpa-plugins: Qt's TUIO touch plugin,
# through which the e2e touch test puts fingers on the screen. libturbojpeg0-dev and
# libmypaint-dev: peers in the benchmarks only.
if [ "$run_only" = 0 ]; then
    packages+=(libturbojpeg0-dev libgtest-dev libbenchmark-dev
               xvfb xdotool x11-apps imagemagick libx11-dev perl libmypaint-dev
               "clang-$kb_llvm" "llvm-$kb_llvm" "libclang-rt-$kb_llvm-dev" "libfuzzer-$kb_llvm-dev"
               ccache qt6-qpa-plugins weston desktop-file-utils appstream)
fi
packages+=("$@")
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
