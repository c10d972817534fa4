#!/usr/bin/env bash
# Installs what is missing for building and running (not the test bench), builds a Release build and starts Kirabonta in the current
# directory (where save.txt and brush.txt live).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh" --run
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DKIRABONTA_TESTS=OFF \
      -DKIRABONTA_BENCH=OFF >/dev/null
cmake --build "$here/build" --target kirabonta -j"$(nproc)"
exec "$here/build/src/kirabonta" "$@"
