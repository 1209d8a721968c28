/*
 * Turns the paths that content gives for pictures, sounds and videos into files on disk, and keeps
 * the answers, the picture sizes and the decoded assets. A lookup checks the path, tries the
 * content folder and then the generated one, and for kinds the build draws it weighs an SVG
 * against its packed copy. Size queries go through the same lookup. The caches fill from const
 * methods and keep failures too, so a file added after a failed lookup is not seen by the same
 * object.
 */
#include "engine/resources/Resources.h"

#include <system_error>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/resources/ContentPath.h"
#include "engine/resources/PictureSize.h"

namespace engine {

Resources::Resources(World&) : Resources(contentRoot()) {}

Resources::Resources(std::filesystem::path contentRoot, std::filesystem::path generatedRoot)
    : root_(std::move(contentRoot)), generated_(std::move(generatedRoot)) {}

std::optional<std::filesystem::path> Resources::findPicture(std::string_view path) const {
    return find(pictures_, path);
}

std::optional<std::filesystem::path> Resources::findSound(std::string_view path) const {
    return find(sounds_, path);
}

std::optional<std::filesystem::path> Resources::findVideo(std::string_view path) const {
    return find(videos_, path);
}

// The answer, found or not, is kept, so a missing file is looked for and reported once.
std::optional<std::filesystem::path> Resources::find(Kind& kind, std::string_view path) const {
    if (auto it = kind.found.find(path); it != kind.found.end())
        return it->second;
    std::optional<std::filesystem::path> file;
    // The path is checked before it is joined to a folder, so a refused one never reaches the file
    // system.
    if (const std::string problem = contentPathProblem(path); !problem.empty()) {
        Log::warning(std::string(kind.what) + " path refused: '" + escapeForLog(path) +
                     "': " + problem);
    } else {
        file = locate(kind, path);
        if (!file) {
            std::string tried;
            for (const char* ext : kind.extensions)
                tried += (tried.empty() ? "" : " or ") + std::string(ext);
            Log::warning(std::string(kind.what) + " not found: " + escapeForLog(path) +
                         " (looked for " + kind.folder + "/" + escapeForLog(path) + " " + tried +
                         " in the content and generated folders)");
        }
    }
    kind.found.emplace(std::string(path), file);
    return file;
}

// A file in the content folder wins over one the build made.
std::optional<std::filesystem::path> Resources::locate(const Kind& kind,
                                                       std::string_view path) const {
    for (const std::filesystem::path* base : {&root_, &generated_}) {
        // An unset folder is skipped, since joining onto an empty path would search relative to
        // the working directory.
        if (base->empty())
            continue;
        const std::filesystem::path stem = *base / kind.folder / std::filesystem::path(path);
        for (const char* ext : kind.extensions) {
            std::filesystem::path candidate = stem;
            // Appended rather than set as the extension, so a dot in the name survives: "a.b" with
            // ".png" becomes "a.b.png", not "a.png".
            candidate += ext;
            // With an error code, a folder that is missing or cannot be read counts as no file
            // instead of throwing.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(candidate, ec))
                continue;
            if (kind.drawnByBuild && candidate.extension() == ".svg")
                return drawnCopyIfNewer(kind, path, candidate);
            return candidate;
        }
    }
    return packedCopyAlone(kind, path);
}

// The build's packed copy of an SVG holds the very pixels the SVG reader would draw; an SVG
// touched after it was drawn may differ, so the SVG counts then.
std::filesystem::path Resources::drawnCopyIfNewer(const Kind& kind, std::string_view path,
                                                  const std::filesystem::path& svg) const {
    if (generated_.empty())
        return svg;
    const std::filesystem::path packed = packedCopyOf(kind, path);
    std::error_code ec;
    const auto drawn = std::filesystem::last_write_time(packed, ec);
    // This is also the way out when no packed copy exists.
    if (ec)
        return svg;
    const auto written = std::filesystem::last_write_time(svg, ec);
    // Equal times go to the SVG, since they do not show that the copy was drawn after the last
    // change.
    return !ec && drawn > written ? packed : svg;
}

// A package that ships the packed pictures without their SVGs (the web page's).
std::optional<std::filesystem::path> Resources::packedCopyAlone(const Kind& kind,
                                                                std::string_view path) const {
    if (!kind.drawnByBuild || generated_.empty())
        return std::nullopt;
    std::filesystem::path packed = packedCopyOf(kind, path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(packed, ec))
        return std::nullopt;
    return packed;
}

std::filesystem::path Resources::packedCopyOf(const Kind& kind, std::string_view path) const {
    std::filesystem::path packed = generated_ / kind.folder / std::filesystem::path(path);
    packed += ".pixels";
    return packed;
}

// Gives the SVG behind a packed copy, for when the copy itself cannot be read. Empty when the
// lookup chose another kind of file or the content folder holds no such SVG.
std::optional<std::filesystem::path> Resources::pictureSourceOfDrawnCopy(
    std::string_view path) const {
    const auto file = findPicture(path);
    if (!file || file->extension() != ".pixels")
        return std::nullopt;
    std::filesystem::path svg = root_ / pictures_.folder / std::filesystem::path(path);
    svg += ".svg";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(svg, ec))
        return std::nullopt;
    return svg;
}

std::optional<Vec2> Resources::pictureSize(std::string_view path) const {
    if (auto it = sizes_.find(path); it != sizes_.end())
        return it->second;
    std::optional<Vec2> size;
    // A picture that is not found was already reported by the lookup, so only the empty size is
    // stored for it.
    if (const auto file = findPicture(path)) {
        std::string problem;
        size = readPictureSize(*file, problem);
        // A packed copy whose head cannot be read gives way to its SVG. If that fails too, the
        // warning gives the first problem, which concerns the file the lookup chose.
        if (const auto svg = size ? std::nullopt : pictureSourceOfDrawnCopy(path)) {
            std::string svgProblem;
            size = readPictureSize(*svg, svgProblem);
        }
        if (!size)
            Log::warning("cannot read the size of picture " + escapeForLog(path) + ": " + problem);
    }
    sizes_.emplace(std::string(path), size);
    return size;
}

// The map keeps ownership of the asset; null means that none is kept under this path.
DecodedAsset* Resources::decoded(std::string_view path) const {
    auto it = decoded_.find(path);
    return it == decoded_.end() ? nullptr : it->second.get();
}

// An asset already kept under the path is destroyed, so pointers to it from earlier calls become
// invalid. Pointers to other assets stay good when the map grows, because it holds them through
// unique_ptr.
DecodedAsset* Resources::keepDecoded(std::string path, std::unique_ptr<DecodedAsset> asset) {
    auto& slot = decoded_[std::move(path)];
    slot = std::move(asset);
    return slot.get();
}

}  // namespace engine
