/*
 * Opens four shared libraries at run time and fills one table of function pointers from them.
 * get() runs the load a single time and hands out either the table or the stored reason for the
 * failure. loaded() returns the same table unchecked, so a successful get() has to come first. The
 * macro list that declares the pointers also drives the lookups here, which keeps the two in step.
 */
#include "engine/sdl/FfmpegLibrary.h"

#include <dlfcn.h>

#include <array>
#include <mutex>

namespace engine {
namespace {

#define CASEBOOK_STRING(x) #x
// The version goes through a second macro so that it expands to its number before it becomes text:
// a major version of 9 would turn avutil into "libavutil.so.9".
#define CASEBOOK_SONAME(name, major) "lib" #name ".so." CASEBOOK_STRING(major)

// The versions the game was built against: a library of another major version has another
// binary interface.
struct Libraries {
    void* avutil = nullptr;
    void* avcodec = nullptr;
    void* avformat = nullptr;
    void* swscale = nullptr;
};

bool openAll(Libraries& libraries, std::string& error) {
    const std::array<std::pair<void**, const char*>, 4> wanted{{
        {&libraries.avutil, CASEBOOK_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR)},
        {&libraries.avcodec, CASEBOOK_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR)},
        {&libraries.avformat, CASEBOOK_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR)},
        {&libraries.swscale, CASEBOOK_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR)},
    }};
    for (const auto& [handle, soname] : wanted) {
        *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!*handle) {
            // dlerror() may return null, and a std::string must not be built from null.
            const char* reason = dlerror();
            error = std::string("the video library ") + soname +
                    " cannot be loaded: " + (reason ? reason : "unknown reason");
            return false;
        }
    }
    return true;
}

bool find(void* library, const char* name, void*& function, std::string& error) {
    function = dlsym(library, name);
    if (!function)
        error = std::string("the video libraries have no function ") + name;
    return function != nullptr;
}

// A function pointer from dlsym's object pointer, as POSIX guarantees it converts.
template <typename Function>
void assign(Function& to, void* from) {
    static_assert(sizeof(Function) == sizeof(void*));
    __builtin_memcpy(&to, &from, sizeof to);
}

// The handles are not closed after a successful load: the pointers in the table stay valid only
// while the libraries are mapped.
bool load(FfmpegLibrary& ffmpeg, std::string& error) {
    Libraries libraries;
    if (!openAll(libraries, error))
        return false;
    void* function = nullptr;
// Each entry of the list becomes one lookup that returns at the first missing name. The table may
// then be partly filled, but get() returns null for it.
#define CASEBOOK_FFMPEG_LOOKUP(library, name)             \
    if (!find(libraries.library, #name, function, error)) \
        return false;                                     \
    assign(ffmpeg.name, function);
    CASEBOOK_FFMPEG_FUNCTIONS(CASEBOOK_FFMPEG_LOOKUP)
#undef CASEBOOK_FFMPEG_LOOKUP
    return true;
}

FfmpegLibrary theLibrary;

}  // namespace

const FfmpegLibrary* FfmpegLibrary::get(std::string& error) {
    static std::string failure;
    static bool ready = false;
    static std::once_flag once;
    // Threads that arrive during the load wait here until it ends; afterwards `ready` and
    // `failure` are only read.
    std::call_once(once, [] { ready = load(theLibrary, failure); });
    if (!ready) {
        error = failure;
        return nullptr;
    }
    return &theLibrary;
}

const FfmpegLibrary& FfmpegLibrary::loaded() {
    return theLibrary;
}

}  // namespace engine
