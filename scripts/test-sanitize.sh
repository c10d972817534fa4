#!/usr/bin/env bash
# Builds everything with this Debian release's clang, AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer
# included) and runs every test in that build: unit, widget, fault and end-to-end. Any report
# of a sanitizer fails the run. The same build holds the fuzz targets (scripts/fuzz.sh).
# Usage: scripts/test-sanitize.sh [extra ctest arguments, e.g. -R record]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# With ccache, a clone in another folder of this machine reuses what was compiled before.
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
build="${KB_SANITIZE_BUILD:-$here/build-asan}"
"$here/scripts/deps.sh"
source "$here/scripts/debian-release.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 with line tables only: exact stack traces at the least build time; the history's
# self-checks stay on.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
      -DCMAKE_C_COMPILER="clang-$kb_llvm" -DCMAKE_CXX_COMPILER="clang++-$kb_llvm" "${launcher[@]}" \
      -DKIRABONTA_SANITIZE=ON -DKIRABONTA_FUZZ=ON -DKIRABONTA_BENCH=OFF -DKB_VERIFY_HISTORY=ON \
      >/dev/null
cmake --build "$build" -j"$(nproc)"

source "$here/scripts/sanitizer-env.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure --timeout 600 "$@"
