# The modules are folders: every .cpp below a module's folder belongs to it, so a new file
# needs no edit here. Tests mirror the source folders: each folder tests/<a>/<b> becomes
# one test program test_<a>_<b>.

set(CASEBOOK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(CASEBOOK_WERROR)
    list(APPEND CASEBOOK_WARNINGS -Werror)
endif()

if(CASEBOOK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(CASEBOOK_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # The compiler's resolver that picks a row function's AVX2 build runs while the program is
    # being relocated, before the sanitizer's runtime is up, and its function-entry hook
    # crashes there. Without those hooks in this one file its memory accesses are still
    # checked; only its frames are missing from a report's stacks.
    set_source_files_properties(${PROJECT_SOURCE_DIR}/engine/sdl/ArgbRows.cpp PROPERTIES
                                COMPILE_OPTIONS --param=tsan-instrument-func-entry-exit=0)
endif()

# Coverage instrumentation in the modules themselves, so the fuzzer sees into the code it tests
# and not only into the fuzz target's own file.
if(CASEBOOK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(casebook_apply_warnings target)
    target_compile_options(${target} PRIVATE ${CASEBOOK_WARNINGS})
endfunction()

# casebook_library(NAME FOLDER [PUBLIC_LIBS ...] [EXCLUDE prefix...])
function(casebook_library name folder)
    cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(prefix IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${prefix}")
    endforeach()
    if(NOT sources)
        add_library(casebook_${name} INTERFACE)
        target_include_directories(casebook_${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(casebook_${name} INTERFACE ${ARG_PUBLIC_LIBS})
        return()
    endif()
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/)
    add_library(casebook_${name} OBJECT ${sources})
    target_include_directories(casebook_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(casebook_${name} PUBLIC ${ARG_PUBLIC_LIBS})
    target_compile_definitions(casebook_${name} PUBLIC
        CASEBOOK_VERSION="${PROJECT_VERSION}"
        CASEBOOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    casebook_apply_warnings(casebook_${name})
endfunction()

# Component types register themselves from static initialisers, so every object file of the
# modules must reach the programs: the modules are object libraries, linked directly.
set(CASEBOOK_ALL_LIBS casebook_game casebook_dialogue casebook_services casebook_engine_sdl
    casebook_engine)

# The build's own tools (tools/<name>) are no part of the game: each names its library in
# CASEBOOK_TOOL_LIBS_<name>, and only its tests (tests/tools/<name>) and its fuzz targets
# (fuzz/<name>_*.cpp) link it.
set(CASEBOOK_TOOLS "")

function(casebook_tool_libs out name)
    set(libs "")
    foreach(tool IN LISTS CASEBOOK_TOOLS)
        if(name MATCHES "^${tool}(_|$)")
            list(APPEND libs ${CASEBOOK_TOOL_LIBS_${tool}})
        endif()
    endforeach()
    set(${out} ${libs} PARENT_SCOPE)
endfunction()

function(casebook_tests)
    include(GoogleTest)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
    set(folders "")
    foreach(src IN LISTS test_sources)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${src})
        get_filename_component(dir ${rel} DIRECTORY)
        # Helpers shared by several test folders live in tests/support.
        if(dir MATCHES "^support")
            continue()
        endif()
        list(APPEND folders ${dir})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    file(GLOB_RECURSE support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
    foreach(dir IN LISTS folders)
        string(REPLACE "/" "_" exe "test_${dir}")
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
        add_executable(${exe} ${sources} ${support})
        set(tool_libs "")
        if(dir MATCHES "^tools/(.+)$")
            casebook_tool_libs(tool_libs ${CMAKE_MATCH_1})
        endif()
        target_link_libraries(${exe} PRIVATE ${tool_libs} ${CASEBOOK_ALL_LIBS} GTest::gtest
                              GTest::gmock GTest::gtest_main Threads::Threads)
        target_compile_definitions(${exe} PRIVATE
            CASEBOOK_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
            CASEBOOK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/${dir}/data"
            CASEBOOK_BINARY_DIR="${PROJECT_BINARY_DIR}")
        casebook_apply_warnings(${exe})
        gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                             WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    endforeach()
endfunction()

function(casebook_benchmarks)
    file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
    foreach(src IN LISTS bench_sources)
        get_filename_component(stem ${src} NAME_WE)
        add_executable(bench_${stem} ${src})
        target_link_libraries(bench_${stem} PRIVATE ${CASEBOOK_ALL_LIBS} benchmark::benchmark
                              Threads::Threads)
        target_compile_definitions(bench_${stem} PRIVATE
            CASEBOOK_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
        casebook_apply_warnings(bench_${stem})
    endforeach()
    # The floor the program's start and memory are measured against: SDL alone, no game.
    add_executable(floor_show_picture ${PROJECT_SOURCE_DIR}/bench/floor/show_picture.cpp)
    target_link_libraries(floor_show_picture PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
    casebook_apply_warnings(floor_show_picture)
endfunction()

# libFuzzer targets, built only with clang (the fuzz preset).
function(casebook_fuzzers)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
    foreach(src IN LISTS fuzz_sources)
        get_filename_component(stem ${src} NAME_WE)
        add_executable(fuzz_${stem} ${src})
        target_compile_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer,address,undefined)
        casebook_tool_libs(tool_libs ${stem})
        target_link_libraries(fuzz_${stem} PRIVATE ${tool_libs} ${CASEBOOK_ALL_LIBS})
        casebook_apply_warnings(fuzz_${stem})
    endforeach()
endfunction()

# Checks of the build itself: the game binary carries none of the tools' code (see
# CASEBOOK_TOOLS above), and the Debian dependency check tells covered headers from missing.
function(casebook_build_checks)
    set(objects "")
    foreach(tool IN LISTS CASEBOOK_TOOLS)
        foreach(lib IN LISTS CASEBOOK_TOOL_LIBS_${tool})
            list(APPEND objects $<TARGET_OBJECTS:${lib}>)
        endforeach()
    endforeach()
    add_test(NAME game_binary_carries_no_tool_code
             COMMAND ${PROJECT_SOURCE_DIR}/tools/check-no-tool-code.sh $<TARGET_FILE:casebook>
                     ${objects}
             COMMAND_EXPAND_LISTS)
    add_test(NAME debian_dependency_check
             COMMAND ${PROJECT_SOURCE_DIR}/tests/tools/check-debian-deps-test.sh
                     ${PROJECT_SOURCE_DIR}/tools/check-debian-deps.sh)
    # The whole game played through with the first choices and with every answer wrong: it
    # fails on a play that sticks and on any layout problem a screen shows on the way.
    foreach(strategy first wrong)
        add_test(NAME play_through_${strategy}
                 COMMAND $<TARGET_FILE:casebook> play-through --strategy ${strategy})
    endforeach()
endfunction()
