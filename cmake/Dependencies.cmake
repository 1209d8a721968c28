# Every third-party library comes from a Debian package (tools/debian-packages.txt).
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
pkg_check_modules(LIBYAML REQUIRED IMPORTED_TARGET yaml-0.1)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The pixels of the pictures the build drew are kept packed.
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
# Where text may break into lines.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
# HTTP(S) client and, in the tests, server of the outside services; JSON for their bodies.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(nlohmann_json REQUIRED)
if(CASEBOOK_BENCH)
    find_package(benchmark REQUIRED)
endif()
