# Large pictures (full-screen backgrounds, curtains, panels) are SVG files in content/art; the
# build draws each whose canvas holds at least CASEBOOK_RASTER_MIN_PIXELS pixels into
# generated/art/<path>.png in the build folder with the game's own SVG reader. The game takes
# such a PNG instead of the SVG while it is newer than the SVG (see engine/resources), so a
# first sight costs a PNG decode instead of a rasterisation. Small pictures stay SVG: they
# rasterise in well under a millisecond.
set(CASEBOOK_RASTER_MIN_PIXELS 250000)

add_executable(casebook_picture_raster tools/picture_raster/main.cpp)
target_link_libraries(casebook_picture_raster PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
casebook_apply_warnings(casebook_picture_raster)

# The size from the root element's width and height (the art scripts always write both).
function(casebook_svg_pixels out file)
    file(READ "${file}" head LIMIT 600)
    set(${out} 0 PARENT_SCOPE)
    if(head MATCHES "<svg[^>]*width=\"([0-9]+)(\\.[0-9]+)?\"[^>]*height=\"([0-9]+)(\\.[0-9]+)?\"")
        math(EXPR pixels "${CMAKE_MATCH_1} * ${CMAKE_MATCH_3}")
        set(${out} ${pixels} PARENT_SCOPE)
    endif()
endfunction()

set(art_root ${PROJECT_SOURCE_DIR}/content/art)
file(GLOB_RECURSE art_pictures CONFIGURE_DEPENDS ${art_root}/*.svg)
set(rastered_pictures "")
foreach(svg IN LISTS art_pictures)
    casebook_svg_pixels(pixels "${svg}")
    if(pixels LESS CASEBOOK_RASTER_MIN_PIXELS)
        continue()
    endif()
    file(RELATIVE_PATH rel "${art_root}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" rel "${rel}")
    set(png "${CASEBOOK_GENERATED_DIR}/art/${rel}")
    add_custom_command(OUTPUT "${png}"
        COMMAND casebook_picture_raster "${png}" "${svg}"
        DEPENDS casebook_picture_raster "${svg}"
        COMMENT "Drawing picture ${rel}" VERBATIM)
    list(APPEND rastered_pictures "${png}")
endforeach()
add_custom_target(art_pictures ALL DEPENDS ${rastered_pictures})
