#!/bin/sh
# Gives apt a deb-src twin of every Debian entry it reads packages from, so that
# `apt-get source` finds the sources of the libraries the browser build compiles itself.
# Does nothing when such entries are there already.
set -eu
twin=/etc/apt/sources.list.d/casebook-deb-src.sources
if [ -f "$twin" ] || grep -rqs '^ *deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
tmp=$(mktemp)
# One-line entries ("deb [options] uri suite components") become deb-src lines.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^ *deb \(.*debian.*\)$/deb-src \1/p' "$list" >>"$tmp.list"
done 2>/dev/null
# deb822 entries: the same stanza with Types: deb-src.
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /Types:[^\n]*deb/ && /debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
        "$sources" >>"$tmp"
done
if [ -s "$tmp" ]; then
    $sudo cp "$tmp" "$twin"
    $sudo chmod 644 "$twin"
fi
if [ -s "$tmp.list" ]; then
    $sudo cp "$tmp.list" /etc/apt/sources.list.d/casebook-deb-src.list
    $sudo chmod 644 /etc/apt/sources.list.d/casebook-deb-src.list
fi
rm -f "$tmp" "$tmp.list"
for try in 1 2 3 4 5 6 7 8 9 10; do
    $sudo apt-get update -qq && exit 0
    sleep 10
done
exit 1
