#!/bin/bash
# Builds every library the browser build links, from the sources of Debian's own packages,
# with Debian's emscripten. Each library is built once per source version into
#   $CASEBOOK_WEB_CACHE/<package>-<version>/   (include/, lib/, share/)
# outside the build folder, so a clean build or a second worktree reuses it. Nothing but the
# Debian source packages is downloaded. Prints the prefixes, one a line, last.
#   tools/web/build-libraries.sh [--list-prefixes]
set -euo pipefail
shopt -s inherit_errexit
export PKG_CONFIG_LIBDIR=""
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
jobs=${JOBS:-8}
sources="$CASEBOOK_WEB_CACHE/src"
log_dir="$CASEBOOK_WEB_CACHE/logs"
mkdir -p "$sources" "$log_dir"

version_of() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }
# Keyed by the package's version and by its recipe below, so a changed recipe builds anew.
prefix_of() {
    local recipe
    recipe=$(declare -f "$2" | sha1sum | cut -c1-8)
    echo "$CASEBOOK_WEB_CACHE/$1-$(version_of "$1")-$recipe"
}

# The unpacked source tree of a package, fetched with apt-get source the first time.
source_tree() {
    local package=$1 version upstream dir
    version=$(version_of "$package")
    upstream=${version#*:}
    upstream=${upstream%-*}
    dir="$sources/$package-$upstream"
    if [ ! -d "$dir" ]; then
        if ! (cd "$sources" && apt-get source -q "$package=$version") >"$log_dir/$package-source.log" 2>&1 ||
            [ ! -d "$dir" ]; then
            echo "apt-get source $package=$version failed; its log: $log_dir/$package-source.log" >&2
            return 1
        fi
    fi
    echo "$dir"
}

# Common flags: small and fast code, no threads (the browser build has none).
export CFLAGS="-O2"
export CXXFLAGS="-O2"

cmake_library() {
    local src=$1 prefix=$2
    shift 2
    local build="$prefix.build"
    rm -rf "$build"
    emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_FIND_ROOT_PATH="$built_prefixes" "$@"
    cmake --build "$build" -j "$jobs"
    cmake --install "$build"
    rm -rf "$build"
}

build_sdl2() {
    cmake_library "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_freetype() {
    cmake_library "$1" "$2" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
    cmake_library "$1" "$2" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
        -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}

build_sdl2_ttf() {
    cmake_library "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# WAV only: every sound of the game is a WAV file.
build_sdl2_mixer() {
    cmake_library "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

# PNG only, with the library's own reader and writer: screenshots and profile pictures.
build_sdl2_image() {
    local off=""
    for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
        off="$off -DSDL2IMAGE_$format=OFF"
    done
    # shellcheck disable=SC2086
    cmake_library "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_PNG_SAVE=ON $off
}

build_libyaml() {
    cmake_library "$1" "$2" -DBUILD_TESTING=OFF -DINSTALL_CMAKE_DIR=share/cmake/yaml
}

build_libzstd() {
    cmake_library "$1/build/cmake" "$2" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF \
        -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
}

# Lua has a plain makefile; the library is its sources less the two programs. Debian's
# luaconf.h includes a header its packaging generates (debian/rules): made here the same way.
build_lua() {
    local src=$1 prefix=$2 build="$2.build"
    rm -rf "$build"
    mkdir -p "$build" "$prefix/include/lua5.4" "$prefix/lib"
    printf '#ifndef _LUA_DEB_MULTIARCH_\n#define _LUA_DEB_MULTIARCH_\n#define DEB_HOST_MULTIARCH "wasm32-unknown-emscripten"\n#endif\n' \
        >"$build/lua5.4-deb-multiarch.h"
    local objects=()
    for c in "$src"/src/*.c; do
        case ${c##*/} in lua.c | luac.c) continue ;; esac
        emcc -O2 -DLUA_COMPAT_5_3 -I"$build" -c "$c" -o "$build/$(basename "$c" .c).o"
        objects+=("$build/$(basename "$c" .c).o")
    done
    emar rcs "$prefix/lib/liblua5.4.a" "${objects[@]}"
    cp "$src"/src/{lua.h,luaconf.h,lualib.h,lauxlib.h,lua.hpp} "$build/lua5.4-deb-multiarch.h" \
        "$prefix/include/lua5.4/"
    rm -rf "$build"
}

# Debian's source is SQLite's full tree; its single-file form is made with the host's tools.
# The sessions extension is on, as in Debian's own build: the game's saves use it.
build_sqlite3() {
    local src=$1 prefix=$2 build="$2.build"
    rm -rf "$build"
    mkdir -p "$build" "$prefix/include" "$prefix/lib"
    (cd "$build" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -DSQLITE_ENABLE_SESSION -DSQLITE_ENABLE_PREUPDATE_HOOK \
        -c "$build/sqlite3.c" -o "$build/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$prefix/include/"
    rm -rf "$build"
}

# Only ICU's common library (line breaking), compiled file by file; its data is cut to the
# line-break items with the host's icupkg and shipped beside the page.
build_icu() {
    local src=$1/source prefix=$2 build="$2.build"
    rm -rf "$build"
    mkdir -p "$build" "$prefix/include" "$prefix/lib" "$prefix/share/icu"
    local flags=(-O2 -DU_COMMON_IMPLEMENTATION -DU_STATIC_IMPLEMENTATION -DU_ENABLE_DYLOAD=0
        -DU_HAVE_MMAP=0 -DUCONFIG_NO_LEGACY_CONVERSION=1 -I"$src/common")
    printf '%s\n' "$src"/common/*.cpp "$src"/stubdata/stubdata.cpp |
        xargs -P "$jobs" -I{} sh -c 'em++ -std=c++17 "$@" -c "{}" -o "'"$build"'/$(basename "{}" .cpp).o"' \
            _ "${flags[@]}"
    emar rcs "$prefix/lib/libicuuc.a" "$build"/*.o
    cp -r "$src/common/unicode" "$prefix/include/"
    local data="$src/data/in/icudt72l.dat"
    icupkg -l "$data" | grep -v -E '^brkitr/(line(_loose|_normal)?(_cj)?\.brk|root\.res|zh\.res|zh_Hant\.res|res_index\.res)$' \
        >"$build/remove.txt"
    # The root bundle names the word dictionaries too; line breaking never opens them, and
    # icupkg only warns that they are gone.
    icupkg --ignore-deps -r "$build/remove.txt" "$data" "$prefix/share/icu/icudt72l.dat" 2>"$build/icupkg.log"
    test -s "$prefix/share/icu/icudt72l.dat"
    rm -rf "$build"
}

# package in build order, and its build function
libraries=(
    "libsdl2 build_sdl2"
    "freetype build_freetype"
    "harfbuzz build_harfbuzz"
    "libsdl2-ttf build_sdl2_ttf"
    "libsdl2-mixer build_sdl2_mixer"
    "libsdl2-image build_sdl2_image"
    "lua5.4 build_lua"
    "sqlite3 build_sqlite3"
    "libyaml build_libyaml"
    "libzstd build_libzstd"
    "icu build_icu"
)

# A library finds the ones built before it there, and never the host's.
built_prefixes=""
for entry in "${libraries[@]}"; do
    read -r package build <<<"$entry"
    prefix=$(prefix_of "$package" "$build")
    if [ "${1:-}" != "--list-prefixes" ] && [ ! -f "$prefix/.built" ]; then
        echo "building $package into $prefix" >&2
        start=$(date +%s)
        tree=$(source_tree "$package")
        rm -rf "$prefix"
        # In a subshell of its own, so that any failing step of the build stops it.
        set +e
        (set -e; "$build" "$tree" "$prefix") >"$log_dir/$package.log" 2>&1
        status=$?
        set -e
        if [ "$status" -ne 0 ]; then
            echo "building $package failed; its log: $log_dir/$package.log" >&2
            tail -20 "$log_dir/$package.log" >&2
            exit 1
        fi
        touch "$prefix/.built"
        echo "built $package in $(($(date +%s) - start)) s" >&2
    fi
    built_prefixes="$built_prefixes${built_prefixes:+;}$prefix"
    PKG_CONFIG_LIBDIR="${PKG_CONFIG_LIBDIR:-}${PKG_CONFIG_LIBDIR:+:}$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
    export PKG_CONFIG_LIBDIR
    echo "$prefix"
done
