#!/bin/bash
# check-debian-deps.sh [BUILD_DIR] [PACKAGE_LIST]: checks that a fresh Debian machine which
# installed PACKAGE_LIST has every system header the build in BUILD_DIR compiled against.
# Each header outside the repository (from `ninja -t deps`) must belong to a Debian package
# (`dpkg -S`) that the list names, that a named one pulls in through Depends or Pre-Depends,
# or that every Debian system has (Essential). A header no package owns fails too: a fresh
# machine would not have it.
# Defaults: build/dev and tools/debian-packages.txt of this repository.
# Exit 0 when every header is covered, 1 when one is not, 2 when it cannot check.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd -P)
build=${1:-$repo/build/dev}
list=${2:-$repo/tools/debian-packages.txt}

cannot() {
    echo "check-debian-deps: $*" >&2
    exit 2
}
[[ -f $build/build.ninja ]] || cannot "no ninja build in $build"
[[ -f $list ]] || cannot "no package list $list"
for tool in ninja dpkg dpkg-query realpath; do
    command -v "$tool" >/dev/null || cannot "needs $tool"
done
build=$(cd "$build" && pwd -P)
# The sources the build was configured from (they need no package), this repository unless
# CMake says otherwise.
sources=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
sources=$(cd "${sources:-$repo}" && pwd -P)

# Every header the compiler read, as an absolute path with ".." folded away, leaving out the
# project's own files and the build's generated ones.
system_headers() {
    ninja -C "$build" -t deps | sed -n 's/^    \(\/.*\)$/\1/p' | sort -u | xargs -r realpath -s -m |
        grep -v -e "^$sources/" -e "^$build/" | sort -u || true
}

# "package<TAB>header" for each header a package owns; dpkg -S takes them in batches and
# answers "pkg[:arch][, pkg[:arch]...]: path", or "diversion by ..." lines to skip. It fails
# when no package owns one of them; those headers come out as unowned below.
owners() {
    { xargs -r dpkg -S 2>/dev/null || true; } | awk '
        /^diversion by / { next }
        {
            at = index($0, ": /")
            if (at == 0) next
            n = split(substr($0, 1, at - 1), pkgs, /, /)
            for (i = 1; i <= n; i++) {
                sub(/:.*$/, "", pkgs[i])
                print pkgs[i] "\t" substr($0, at + 2)
            }
        }'
}

# Installed packages a fresh machine gets from the list: the named ones, the essential ones,
# and what they need through Depends and Pre-Depends. Of "a | b", the first alternative that
# is installed here counts; a virtual name counts every installed package that provides it.
closure() {
    dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
        awk -F'\t' -v listed="$1" '
        function bare(name) { sub(/^ +/, "", name); sub(/[ (:].*$/, "", name); return name }
        function need(pkg) { if (!(pkg in taken)) { taken[pkg] = 1; queue[++tail] = pkg } }
        function satisfy(group,    n, alt, i, j, name, k) {
            n = split(group, alt, /\|/)
            for (i = 1; i <= n; i++) {
                name = bare(alt[i])
                if (name == "") continue
                if (name in installed) { need(name); return }
                if (name in providers) {
                    split(providers[name], k, " ")
                    for (j in k) need(k[j])
                    return
                }
            }
        }
        $1 ~ /^[hi]i/ {
            installed[$2] = 1
            depends[$2] = $5
            if ($3 == "yes") need($2)
            n = split($4, p, /,/)
            for (i = 1; i <= n; i++) providers[bare(p[i])] = providers[bare(p[i])] " " $2
        }
        END {
            n = split(listed, roots, " ")
            for (i = 1; i <= n; i++) need(roots[i])
            for (head = 1; head <= tail; head++) {
                m = split(depends[queue[head]], groups, /,/)
                for (g = 1; g <= m; g++) satisfy(groups[g])
            }
            for (pkg in taken) print pkg
        }' | sort -u
}

named=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$list" | grep -v '^$' | sort -u || true)
[[ -n $named ]] || cannot "$list names no package"
not_installed=$(comm -23 <(echo "$named") \
    <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^[hi]i/ { print $2 }' | sort -u))
[[ -z $not_installed ]] || cannot "listed but not installed (run make deps): $(echo $not_installed)"

headers=$(system_headers)
[[ -n $headers ]] || cannot "no dependency records in $build (build it first)"
owned=$(owners <<<"$headers" | sort -u)
unowned=$(comm -23 <(echo "$headers") <(cut -f2 <<<"$owned" | sort -u))
present=$(closure "$named")
# "package<TAB>header" for each header none of whose owners is present (two packages own
# the same file when, say, they share it across architectures).
missing=$(awk -F'\t' '
    NR == FNR { present[$1] = 1; next }
    !($2 in first) { first[$2] = $1 }
    $1 in present { covered[$2] = 1 }
    END { for (h in first) if (!(h in covered)) print first[h] "\t" h }' \
    <(echo "$present") <(echo "$owned") | sort)

status=0
if [[ -n $unowned ]]; then
    echo "check-debian-deps: $(wc -l <<<"$unowned") headers belong to no Debian package, among them:"
    head -n 5 <<<"$unowned" | sed 's/^/  /'
    status=1
fi
if [[ -n $missing ]]; then
    echo "check-debian-deps: headers come from packages that $list does not bring:"
    cut -f1 <<<"$missing" | sort -u | while read -r pkg; do
        echo "  $pkg (for $(awk -F'\t' -v p="$pkg" '$1 == p { print $2; exit }' <<<"$missing"))"
    done
    echo "  add them to $list, or stop including them"
    status=1
fi
if [[ $status == 0 ]]; then
    echo "check-debian-deps: the $(wc -l <<<"$headers") system headers come from" \
        "$(cut -f1 <<<"$owned" | sort -u | wc -l) packages, all brought by $list"
fi
exit $status
