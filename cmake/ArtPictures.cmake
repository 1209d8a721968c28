# Pictures are SVG files in content/art; the build draws each into
# generated/art/<path>.pixels in the build folder with the game's own SVG reader and packs the
# pixels (engine/sdl/PackedPixels). The game takes that copy instead of the SVG while it is
# newer than the SVG (see engine/resources), so a first sight costs an unpacking (about a
# millisecond for a full screen) instead of a rasterisation (a hundred; one or two for a small
# picture, fifty of which make a stage screen).
add_executable(casebook_picture_raster tools/picture_raster/main.cpp)
target_link_libraries(casebook_picture_raster PRIVATE casebook_engine_sdl casebook_engine)
casebook_apply_warnings(casebook_picture_raster)

set(art_root ${PROJECT_SOURCE_DIR}/content/art)
file(GLOB_RECURSE art_pictures CONFIGURE_DEPENDS ${art_root}/*.svg)
set(rastered_pictures "")
foreach(svg IN LISTS art_pictures)
    file(RELATIVE_PATH rel "${art_root}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".pixels" rel "${rel}")
    set(packed "${CASEBOOK_GENERATED_DIR}/art/${rel}")
    add_custom_command(OUTPUT "${packed}"
        COMMAND casebook_picture_raster "${packed}" "${svg}"
        DEPENDS casebook_picture_raster "${svg}"
        COMMENT "Drawing picture ${rel}" VERBATIM)
    list(APPEND rastered_pictures "${packed}")
endforeach()
add_custom_target(art_pictures ALL DEPENDS ${rastered_pictures})
