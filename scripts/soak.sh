#!/usr/bin/env bash
# The long soak: seeded random input on the real main window (offscreen) in the sanitizer
# build, with every invariant checked after every event. Prints the seed and the figures.
# Usage: scripts/soak.sh [EVENTS] [SEED]       (default 50000 events, a random seed)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KB_SANITIZE_BUILD:-$here/build-asan}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "soak.sh: no sanitizer build in $build; run scripts/test-sanitize.sh first" >&2
    exit 2
fi
cmake --build "$build" -j"$(nproc)" --target soak_test >/dev/null
source "$here/scripts/sanitizer-env.sh"
export KB_SOAK_EVENTS="${1:-50000}"
export KB_SOAK_SEED="${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
export QT_QPA_PLATFORM=offscreen
start=$SECONDS
status=0
"$build/tests/soak/soak_test" || status=$?
echo "soak.sh: $((SECONDS - start)) s, exit status $status"
exit "$status"
