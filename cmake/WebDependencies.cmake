# The browser build's libraries, built from Debian's source packages by
# tools/web/build-libraries.sh into CASEBOOK_WEB_PREFIXES (one prefix a library). They stand
# under the same target names the desktop build gets from pkg-config, so the modules link
# them the same way. A browser has no fontconfig, FFmpeg or HTTP client library: the modules
# that use them have browser forms in engine/web/ and services/web/.
if(NOT CASEBOOK_WEB_PREFIXES)
    message(FATAL_ERROR "CASEBOOK_WEB_PREFIXES is empty: run tools/web/build-libraries.sh "
                        "(make web does)")
endif()

# casebook_web_library(TARGET PACKAGE LIBS... [INCLUDES subfolder...])
function(casebook_web_library target package)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
    set(prefix "")
    foreach(candidate IN LISTS CASEBOOK_WEB_PREFIXES)
        get_filename_component(name ${candidate} NAME)
        if(name MATCHES "^${package}-[0-9]")
            set(prefix ${candidate})
        endif()
    endforeach()
    if(NOT prefix)
        message(FATAL_ERROR "no web build of ${package} in CASEBOOK_WEB_PREFIXES")
    endif()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(includes ${prefix}/include)
    foreach(sub IN LISTS ARG_INCLUDES)
        list(APPEND includes ${prefix}/include/${sub})
    endforeach()
    set(libs "")
    foreach(lib IN LISTS ARG_LIBS)
        list(APPEND libs ${prefix}/lib/lib${lib}.a)
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                               INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

casebook_web_library(PkgConfig::SDL2 libsdl2 LIBS SDL2 INCLUDES SDL2)
casebook_web_library(casebook_web_freetype freetype LIBS freetype INCLUDES freetype2)
casebook_web_library(casebook_web_harfbuzz harfbuzz LIBS harfbuzz INCLUDES harfbuzz)
casebook_web_library(PkgConfig::SDL2_TTF libsdl2-ttf LIBS SDL2_ttf INCLUDES SDL2)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE casebook_web_harfbuzz casebook_web_freetype
                                                    PkgConfig::SDL2)
casebook_web_library(PkgConfig::SDL2_MIXER libsdl2-mixer LIBS SDL2_mixer INCLUDES SDL2)
casebook_web_library(PkgConfig::SDL2_IMAGE libsdl2-image LIBS SDL2_image INCLUDES SDL2)
casebook_web_library(PkgConfig::LUA lua5.4 LIBS lua5.4 INCLUDES lua5.4)
casebook_web_library(SQLite::SQLite3 sqlite3 LIBS sqlite3)
casebook_web_library(PkgConfig::LIBYAML libyaml LIBS yaml)
casebook_web_library(PkgConfig::ZSTD libzstd LIBS zstd)
casebook_web_library(PkgConfig::ICU icu LIBS icuuc)
find_package(Threads REQUIRED)

# The game throws and catches (a sequence's failure, a bad file), so exceptions stay on. A
# sequence hands control to the next one with a tail call (engine/sequence/Sequence.cpp),
# which the browsers' WebAssembly has.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

# In the page's files the content sits at /content (tools/web/page/pre.js) and the sounds,
# clips and packed pictures a desktop build made at /generated.
set(CASEBOOK_GENERATED_DIR /generated)
# The compiler's C++ library keeps the coroutine types in <experimental/coroutine> and warns
# that a later version will not (engine/sequence/Coroutine.h takes whichever is there).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# nlohmann's JSON is headers only: the Debian package's own, seen through a folder of their
# own so that no other header of the host comes along.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web-headers)
file(CREATE_LINK /usr/include/nlohmann ${PROJECT_BINARY_DIR}/web-headers/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/web-headers)
