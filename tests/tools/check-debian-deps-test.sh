#!/bin/bash
# check-debian-deps-test.sh CHECK: runs the Debian dependency check (CHECK) on one-file ninja
# builds whose headers come from listed packages, from packages the list lacks, and from no
# package at all, and on lists and builds it cannot check.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build" "$work/elsewhere"
echo 'int stray(void);' >"$work/elsewhere/stray.h"
failures=0

# build INCLUDE...: compiles one C file that includes each header, so ninja records them.
build() {
    rm -f "$work/build/"*
    printf '#include <%s>\n' "$@" >"$work/build/one.c"
    cat >"$work/build/build.ninja" <<NINJA
rule cc
  command = cc -I$work/elsewhere -MD -MF \$out.d -c \$in -o \$out
  deps = gcc
  depfile = \$out.d
build one.o: cc one.c
NINJA
    ninja -C "$work/build" >/dev/null
}

# expect STATUS TEXT PACKAGE...: the check against a list of PACKAGEs ends with STATUS and
# says TEXT.
expect() {
    local status=$1 text=$2
    shift 2
    printf '%s\n' "# a package list" "$@" >"$work/list.txt"
    local out got=0
    out=$("$check" "$work/build" "$work/list.txt" 2>&1) || got=$?
    if [[ $got != "$status" || $out != *"$text"* ]]; then
        echo "FAIL: list [$*], headers [$(tr '\n' ' ' <"$work/build/one.c")]:" \
            "wanted $status and '$text', got $got: $out"
        failures=$((failures + 1))
    fi
}

build stdio.h
expect 0 "all brought by" build-essential
expect 2 "not installed" build-essential casebook-no-such-package
build stdio.h sqlite3.h
expect 1 "libsqlite3-dev (for /usr/include/sqlite3.h)" build-essential
expect 0 "all brought by" build-essential libsqlite3-dev
build stdio.h stray.h
expect 1 "belong to no Debian package" build-essential
rm -f "$work/build/build.ninja"
expect 2 "no ninja build" build-essential

[[ $failures == 0 ]] && echo "all cases hold"
exit $((failures > 0))
