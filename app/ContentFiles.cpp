/*
 * Turns a content path without extension into a file on disk: each lookup passes the path through
 * safeContentPath, then tries the folder, the path and each extension in turn, and returns the
 * first regular file or an empty path.
 */
#include "app/ContentFiles.h"

#include <initializer_list>

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path firstExisting(const fs::path& folder, const std::string& path,
                       std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        // The extension is added to the text of the path, so "a/b.c" becomes "a/b.c.png" and keeps
        // its ".c".
        fs::path file = folder / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            return file;
    }
    return {};
}

}  // namespace

bool safeContentPath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    const fs::path p(path);
    if (p.is_absolute() || p.has_root_name())
        return false;
    for (const fs::path& part : p) {
        // Whole parts are compared: "a/../b" is refused, "a..b" passes.
        if (part == "..")
            return false;
    }
    return true;
}

ContentFiles::ContentFiles(fs::path contentRoot, fs::path generatedRoot)
    : content_(std::move(contentRoot)), generated_(std::move(generatedRoot)) {}

fs::path ContentFiles::picture(const std::string& path) const {
    return safeContentPath(path) ? firstExisting(content_ / "art", path, {".svg", ".png"})
                                 : fs::path();
}

fs::path ContentFiles::sound(const std::string& path) const {
    if (!safeContentPath(path))
        return {};
    fs::path file = firstExisting(content_ / "audio", path, {".wav", ".ogg"});
    // Reached only when both content extensions fail, so a content file wins over a generated one.
    return file.empty() ? firstExisting(generated_ / "audio", path, {".wav"}) : file;
}

fs::path ContentFiles::video(const std::string& path) const {
    return safeContentPath(path)
               ? firstExisting(content_ / "video", path, {".mp4", ".webm", ".mkv"})
               : fs::path();
}

}  // namespace app
