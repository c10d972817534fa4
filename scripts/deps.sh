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
# Building and running: what the Debian package builds with (debian/control's Build-Depends
# without a build profile), depends on and recommends, and the compiler. What the program
# uses at run time: qt6-translations-l10n, Qt's own texts (file dialogs, their questions) in
# Japanese; qt6-gtk-platformtheme, the desktop's native file dialogs; qt6-wayland, native on a
# Wayland desktop; fonts-noto-cjk, the Japanese labels. libxcb-xkb-dev: detectable
# auto-repeat under X11.
source "$(dirname "${BASH_SOURCE[0]}")/lib/debian_packages.sh"
control="$(dirname "${BASH_SOURCE[0]}")/../debian/control"
mapfile -t packages < <(echo build-essential
                        kb_control_packages "$control" Build-Depends plain
                        kb_control_packages "$control" Depends
                        kb_control_packages "$control" Recommends)
# The tests: what the package's build-time tests add (Build-Depends marked <!nocheck>) and
# what its installed-package tests need (debian/tests/control: Xvfb, xdotool, ImageMagick,
# weston, Qt's TUIO touch plugin in qt6-qpa-plugins...); and what only a developer's machine
# runs: each Debian release has its own LLVM (scripts/debian-release.sh), whose clang builds
# the sanitizer and fuzz targets and whose llvm-N holds llvm-symbolizer, without which the
# sanitizers cannot name the functions in a stack and the leak suppressions that name
# functions match nothing; Google Benchmark, and libturbojpeg0-dev and libmypaint-dev, peers
# in the benchmarks only; ccache; x11-apps.
if [ "$run_only" = 0 ]; then
    mapfile -t -O "${#packages[@]}" packages < <(
        kb_control_packages "$control" Build-Depends nocheck
        kb_control_packages "$(dirname "$control")/tests/control" Depends)
    packages+=(libturbojpeg0-dev libbenchmark-dev libmypaint-dev x11-apps ccache
               "clang-$kb_llvm" "llvm-$kb_llvm" "libclang-rt-$kb_llvm-dev" "libfuzzer-$kb_llvm-dev")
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
