#!/usr/bin/env bash
# Installs what is missing, builds everything (with the undo history's self-checks on) and
# runs every test: unit, widget and end-to-end. Exits non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# With ccache, a clone in another folder of this machine reuses what was compiled before.
export CCACHE_BASEDIR="$here"
"$here/scripts/deps.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$here/build-test" -DCMAKE_BUILD_TYPE=Release -DKB_VERIFY_HISTORY=ON \
      -DKIRABONTA_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build "$here/build-test" -j"$(nproc)"
cd "$here/build-test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300
