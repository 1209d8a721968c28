#!/bin/sh
# run-fuzzers.sh BUILD_DIR SECONDS: runs each fuzz_<name> target for SECONDS, seeded with
# fuzz/corpus/<name>/ (copied, so the committed corpus is never changed).
set -eu
build="$1"; seconds="$2"
for target in "$build"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target" | sed 's/^fuzz_//')
    work=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>&1 | tail -n 5
    rm -rf "$work"
done
