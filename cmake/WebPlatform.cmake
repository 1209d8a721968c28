# What the browser build leaves out, and the browser's forms it takes instead (engine/web,
# services/web): the same headers, other sources. A page has no threads to spare, no
# fontconfig, no FFmpeg, no HTTP client library and no programs to start.
set(CASEBOOK_ENGINE_EXCLUDE "engine/sdl/" "engine/web/" "engine/core/BesideTheFrame.cpp"
    "engine/prefs/WalCheckpointer.cpp")
set(CASEBOOK_ENGINE_SDL_EXCLUDE "engine/sdl/Ffmpeg" "engine/sdl/FontFinder.cpp"
    "engine/sdl/FrameLoop.cpp" "engine/sdl/DecodeWorkers.cpp" "engine/sdl/PlatformVideo.cpp")
set(CASEBOOK_SERVICES_EXCLUDE "services/web/" "services/HttpRequest.cpp" "services/HttpWorker.cpp"
    "services/SystemUrlOpener.cpp")
set(CASEBOOK_PLATFORM_LIBS "")
set(CASEBOOK_SERVICES_PLATFORM_LIBS nlohmann_json::nlohmann_json)

function(casebook_web_platform_sources)
    file(GLOB engine_web CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/web/*.cpp)
    file(GLOB services_web CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/services/web/*.cpp)
    target_sources(casebook_engine_sdl PRIVATE ${engine_web})
    target_sources(casebook_services PRIVATE ${services_web})
endfunction()
