# Sound effects are recipes in content/audio/Audio/NAME.yaml (the clip "Audio/NAME"); the
# build renders each to generated/audio/Audio/NAME.wav in the build folder, where the
# resources look for sounds that the content folder does not hold as files.
add_library(casebook_synth OBJECT tools/audio_synth/Recipe.cpp tools/audio_synth/Synth.cpp)
target_include_directories(casebook_synth PUBLIC ${PROJECT_SOURCE_DIR})
casebook_apply_warnings(casebook_synth)
list(APPEND CASEBOOK_TOOLS audio_synth)
set(CASEBOOK_TOOL_LIBS_audio_synth casebook_synth)

# The tool runs early in the build, so it takes the engine's YAML reader as sources rather
# than waiting for the whole engine; the programs that link the engine get it from there.
add_executable(casebook_synth_tool tools/audio_synth/main.cpp
    engine/content/YamlTree.cpp engine/content/YamlEventReader.cpp engine/content/YamlPlainWords.cpp
    engine/core/WholeFiles.cpp engine/core/LogText.cpp engine/core/Utf8.cpp)
target_link_libraries(casebook_synth_tool PRIVATE casebook_synth PkgConfig::LIBYAML)
casebook_apply_warnings(casebook_synth_tool)

set(CASEBOOK_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(GLOB audio_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/audio/Audio/*.yaml)
set(audio_clips "")
foreach(recipe IN LISTS audio_recipes)
    get_filename_component(stem "${recipe}" NAME_WE)
    set(clip "${CASEBOOK_GENERATED_DIR}/audio/Audio/${stem}.wav")
    add_custom_command(OUTPUT "${clip}"
        COMMAND casebook_synth_tool "${CASEBOOK_GENERATED_DIR}/audio/Audio" "${recipe}"
        DEPENDS casebook_synth_tool "${recipe}"
        COMMENT "Rendering sound ${stem}" VERBATIM)
    list(APPEND audio_clips "${clip}")
endforeach()
add_custom_target(audio_clips ALL DEPENDS ${audio_clips})
