# Sourced by the web build scripts: Debian's emscripten with a writable cache of its own.
# Debian ships emscripten's cache frozen and read-only; the libraries it builds on demand
# (libc++, the SDL glue, ...) go to a copy under the web cache instead.
CASEBOOK_WEB_CACHE=${CASEBOOK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/casebook-web}
export CASEBOOK_WEB_CACHE
export NODE_PATH=/usr/share/nodejs
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
emscripten_home="$CASEBOOK_WEB_CACHE/emscripten-$emscripten_version"
export EM_CACHE="$emscripten_home/cache"
export EM_CONFIG="$emscripten_home/config"
if [ ! -f "$EM_CONFIG" ]; then
    mkdir -p "$emscripten_home"
    rm -rf "$EM_CACHE"
    cp -r /usr/share/emscripten/cache "$EM_CACHE"
    sed 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
        >"$EM_CONFIG.tmp"
    mv "$EM_CONFIG.tmp" "$EM_CONFIG"
fi
