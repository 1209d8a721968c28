# House advert clips are recipes in content/video/NAME.yaml (the clip "NAME"); the build
# renders each to generated/video/NAME.mp4 in the build folder, where the resources look for
# clips that the content folder does not hold as files.
add_library(casebook_clips OBJECT tools/video_clip/ClipRecipe.cpp tools/video_clip/ClipPainter.cpp)
target_include_directories(casebook_clips PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(casebook_clips PUBLIC casebook_engine)
casebook_apply_warnings(casebook_clips)
# Painting every pixel of every frame takes a debug build a quarter of a minute; optimised,
# the clips render in a few seconds whatever the build type.
target_compile_options(casebook_clips PRIVATE -O2)
list(APPEND CASEBOOK_TOOLS video_clip)
set(CASEBOOK_TOOL_LIBS_video_clip casebook_clips)

# The encoder is the engine's; its library brings the rest of the engine along.
add_executable(casebook_clip_tool tools/video_clip/main.cpp)
target_link_libraries(casebook_clip_tool PRIVATE casebook_clips casebook_engine_sdl
                      casebook_engine)
casebook_apply_warnings(casebook_clip_tool)

file(GLOB video_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/video/*.yaml)
set(video_clips "")
foreach(recipe IN LISTS video_recipes)
    get_filename_component(stem "${recipe}" NAME_WE)
    set(clip "${CASEBOOK_GENERATED_DIR}/video/${stem}.mp4")
    add_custom_command(OUTPUT "${clip}"
        COMMAND casebook_clip_tool "${CASEBOOK_GENERATED_DIR}/video" "${recipe}"
        DEPENDS casebook_clip_tool "${recipe}"
        COMMENT "Rendering clip ${stem}" VERBATIM)
    list(APPEND video_clips "${clip}")
endforeach()
add_custom_target(video_clips ALL DEPENDS ${video_clips})
