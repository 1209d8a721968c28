#!/bin/bash
# make web: the game for a browser page, in build/web/:
#   index.html, manifest.webmanifest, icon.png  the page (tools/web/page)
#   casebook.js, casebook.wasm                 the game
#   casebook.data, casebook.data.js            its files: the content less the SVG pictures,
#                                              the packed pictures, sounds and clips a desktop
#                                              build makes, ICU's line-break data and the font
#                                              cut to the characters the content uses
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-8}
sh tools/install-deps.sh
sh tools/install-deps.sh tools/web/debian-packages.txt
sh tools/web/add-source-entries.sh
. tools/web/env.sh

prefixes=$(JOBS=$jobs bash tools/web/build-libraries.sh | paste -sd ';')

# The desktop build's tools draw the pictures and render the sounds and clips (the dev build,
# which make test has made already).
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target art_pictures audio_clips video_clips \
    casebook_picture_raster

cmake --preset web -DCASEBOOK_WEB_PREFIXES="$prefixes" >/dev/null
cmake --build --preset web -j "$jobs" --target casebook

stage=build/web-build/stage
out=build/web
rm -rf "$stage" "$out"
mkdir -p "$stage/fonts" "$stage/icu" "$out"
# The content without its SVG pictures: the page takes the packed copies only (every file in
# its file system has the same time, so an SVG would always look newer).
cp -r content "$stage/content"
find "$stage/content" -name '*.svg' -delete
cp -r build/dev/generated "$stage/generated"
cp "$(tr ';' '\n' <<<"$prefixes" | grep '/icu-')"/share/icu/*.dat "$stage/icu/"
/usr/bin/python3 tools/web/cut-font.py content "$stage/fonts"

python3 /usr/share/emscripten/tools/file_packager.py "$out/casebook.data" \
    --preload "$stage@/" --js-output="$out/casebook.data.js" --no-node >/dev/null
cp build/web-build/app/casebook.js build/web-build/app/casebook.wasm "$out/"
cp tools/web/page/index.html tools/web/page/manifest.webmanifest "$out/"
# The game's mark, drawn by the build's own picture tool, is the page's icon.
build/dev/casebook_picture_raster "$out/icon.png" content/art/UI/logo_mark.svg
du -sh "$out"/*
