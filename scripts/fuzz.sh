#!/usr/bin/env bash
# Runs each libFuzzer target of the sanitizer build for a bounded time, starting from its seed
# corpus in fuzz/corpus/<target>/. A crash, a hang (over 10 s for one input), a leak or an
# allocation over 256 MB fails the run; libFuzzer then leaves the input in $out/ (printed).
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 60 s, every target)
# Builds the targets first (through scripts/test-sanitize.sh's configuration) when needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KB_SANITIZE_BUILD:-$here/build-asan}"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "fuzz.sh: no sanitizer build in $build; run scripts/test-sanitize.sh first" >&2
    exit 2
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

source "$here/scripts/sanitizer-env.sh"
out="${KB_FUZZ_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/kirabonta-fuzz.XXXXXX")}"
mkdir -p "$out"
status=0
total=0
for t in "${targets[@]}"; do
    corpus="$out/$t-corpus"
    mkdir -p "$corpus"
    dict=()
    [ -f "$here/fuzz/$t.dict" ] && dict=(-dict="$here/fuzz/$t.dict")
    [ -f "$here/fuzz/record.dict" ] && [[ "$t" == *_record ]] && dict=(-dict="$here/fuzz/record.dict")
    log="$out/$t.log"
    echo "fuzz.sh: $t for ${seconds}s (log $log)"
    # New inputs go to the scratch corpus only; the seeds in the repository stay as they are.
    if ! "$build/fuzz/fuzz_$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
        -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/$t-" "$corpus" "$here/fuzz/corpus/$t" >"$log" 2>&1; then
        status=1
        echo "fuzz.sh: $t FAILED; the end of its log:" >&2
        grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' "$log" | tail -n 40 >&2
        ls "$out/$t-"* 2>/dev/null | grep -v -- '-corpus$' | sed 's/^/fuzz.sh: input kept: /' >&2 || true
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)"
    echo "fuzz.sh: $t: ${runs:-0} executions (${rate:-0}/s), $(ls "$corpus" | wc -l) new inputs found"
    total=$((total + ${runs:-0}))
    [ "$status" -eq 0 ] && rm -rf "$corpus"
done
echo "fuzz.sh: $total executions in all"
exit "$status"
