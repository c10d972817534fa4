#!/usr/bin/env bash
# Builds and runs the benchmarks (Release). Extra arguments go to Google Benchmark,
# e.g. --benchmark_filter=Stroke.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DKIRABONTA_BENCH=ON >/dev/null
cmake --build "$here/build" --target kirabonta_bench -j"$(nproc)"
exec "$here/build/bench/kirabonta_bench" "$@"
