#!/bin/bash
# check-no-tool-code.sh PROGRAM TOOL_OBJECT...: fails when PROGRAM defines any global function
# or data that one of the tool's object files defines, i.e. when a build tool was linked into
# the game. Weak symbols (inline functions, template instances) are shared by nature: ignored.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: check-no-tool-code.sh PROGRAM TOOL_OBJECT..." >&2; exit 2; }
program=$1
shift
[[ -f $program ]] || { echo "check-no-tool-code: no program $program" >&2; exit 2; }
strong() { nm -P --defined-only "$@" | awk '$2 ~ /^[TDBR]$/ { print $1 }' | sort -u; }
tool=$(strong "$@")
[[ -n $tool ]] || { echo "check-no-tool-code: the tool objects define nothing" >&2; exit 2; }
shared=$(comm -12 <(strong "$program") <(echo "$tool"))
if [[ -n $shared ]]; then
    echo "$program carries $(wc -l <<<"$shared") tool symbols, among them:"
    head -n 5 <<<"$shared" | c++filt
    exit 1
fi
echo "$program carries none of the $(wc -l <<<"$tool") tool symbols"
