#!/bin/sh
# run-fuzzers.sh BUILD_DIR SECONDS [INPUT_SECONDS]: runs every fuzz_<name> program of BUILD_DIR
# for SECONDS, seeded with fuzz/corpus/<name>/ when there is one (copied, so the committed
# corpus never changes). An input that takes longer than INPUT_SECONDS (default 10) is a
# finding like a crash: libFuzzer stops there. Findings go to BUILD_DIR/fuzz-findings/; the
# run fails when any target found something or no target was built.
set -eu
[ $# -ge 2 ] || { echo "usage: run-fuzzers.sh BUILD_DIR SECONDS [INPUT_SECONDS]" >&2; exit 2; }
build=$1
seconds=$2
per_input=${3:-10}
[ -d "$build" ] || { echo "no build folder $build (build the fuzz preset)" >&2; exit 1; }
corpus_root="$(cd "$(dirname "$0")/.." && pwd)/fuzz/corpus"
findings="$build/fuzz-findings"
mkdir -p "$findings"
failed=""
ran=0
for target in "$build"/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target" | sed 's/^fuzz_//')
    work=$(mktemp -d)
    seeds="no seeds"
    if [ -d "$corpus_root/$name" ]; then
        cp -r "$corpus_root/$name/." "$work/"
        seeds="$(ls "$work" | wc -l) seeds"
    fi
    echo "fuzzing $name for ${seconds}s ($seeds, ${per_input}s an input at most)"
    status=0
    "$target" -max_total_time="$seconds" -timeout="$per_input" -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "$work" >"$work.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        failed="$failed $name"
        echo "  $name FAILED (exit $status); the input is in $findings/:"
        grep -E "ERROR|Test unit written|SUMMARY|timeout" "$work.log" | head -n 8 | sed 's/^/  /'
    else
        grep -E "stat::number_of_executed_units|cov:" "$work.log" | tail -n 2 | sed 's/^/  /'
    fi
    rm -rf "$work" "$work.log"
    ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "no fuzz targets in $build (build the fuzz preset)" >&2; exit 1; }
if [ -n "$failed" ]; then
    echo "fuzzing found problems in:$failed"
    exit 1
fi
echo "all $ran fuzz targets ran ${seconds}s without a finding"
