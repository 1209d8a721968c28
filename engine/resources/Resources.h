#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

// Something a backend made from a resource file (a texture, a decoded clip). The engine only
// keeps it by path; the backend knows what it is.
class DecodedAsset {
  public:
    virtual ~DecodedAsset() = default;
};

// Pictures, sounds and video clips by path without extension ("Evidence/E_ch1_5_A"): pictures
// are art/<path>.svg or art/<path>.png, sounds audio/<path>.wav or audio/<path>.ogg, clips
// video/<path>.mp4, .webm or .mkv, in the content folder, or else in the folder of files the
// build makes from content (sound recipes become generated/audio/<path>.wav, clip recipes
// generated/video/<path>.mp4; a package without the SVGs, the web page's, finds the packed
// pictures, generated/art/<path>.pixels). Each world has its own (world.system<Resources>(), on the
// content root of the moment it is first asked for), so a test's world starts with empty
// caches. Look-ups are cached for the life of the world; a missing or refused path is logged
// once and reads as absent.
class Resources : public FrameSystem {
  public:
    explicit Resources(World& world);
    explicit Resources(std::filesystem::path contentRoot,
                       std::filesystem::path generatedRoot = CASEBOOK_GENERATED_DIR);

    // Resources take no part in frames; they are a world system only to live with the world.
    std::vector<FramePhase> phases() const override { return {}; }
    void runPhase(FramePhase, const FrameTime&) override {}

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& generatedRoot() const { return generated_; }

    // Look-ups only fill caches, so they can be asked through a const reference.
    std::optional<std::filesystem::path> findPicture(std::string_view path) const;
    std::optional<std::filesystem::path> findSound(std::string_view path) const;
    std::optional<std::filesystem::path> findVideo(std::string_view path) const;
    // The SVG in the content folder that the build drew the packed copy findPicture gives
    // from; none when findPicture gives the content's own file. A packed copy that turns out
    // damaged is passed over for it.
    std::optional<std::filesystem::path> pictureSourceOfDrawnCopy(std::string_view path) const;
    // The picture's size in pixels from its file header (PNG, packed) or root element (SVG);
    // a packed copy whose head is damaged gives way to its SVG.
    std::optional<Vec2> pictureSize(std::string_view path) const;

    // A backend's decoded form of a resource, by resource path; null until kept.
    DecodedAsset* decoded(std::string_view path) const;
    // Keeps `asset` under `path` (replacing what was there) and returns it.
    DecodedAsset* keepDecoded(std::string path, std::unique_ptr<DecodedAsset> asset);
    // Drops every decoded asset, e.g. before the renderer that owns the textures goes.
    void forgetDecoded() { decoded_.clear(); }

  private:
    struct Kind {
        const char* what;    // "picture", for messages
        const char* folder;  // below the content root
        std::vector<const char*> extensions;
        bool drawnByBuild = false;  // an SVG may have a copy the build drew and packed (generated/)
        std::map<std::string, std::optional<std::filesystem::path>, std::less<>> found;
    };

    std::optional<std::filesystem::path> find(Kind& kind, std::string_view path) const;
    std::optional<std::filesystem::path> locate(const Kind& kind, std::string_view path) const;
    // generated/<folder>/<path>.pixels, there or not.
    std::filesystem::path packedCopyOf(const Kind& kind, std::string_view path) const;
    std::optional<std::filesystem::path> packedCopyAlone(const Kind& kind,
                                                         std::string_view path) const;
    std::filesystem::path drawnCopyIfNewer(const Kind& kind, std::string_view path,
                                           const std::filesystem::path& svg) const;

    std::filesystem::path root_;
    std::filesystem::path generated_;
    mutable Kind pictures_{"picture", "art", {".svg", ".png"}, true, {}};
    mutable Kind sounds_{"sound", "audio", {".wav", ".ogg"}, false, {}};
    mutable Kind videos_{"video", "video", {".mp4", ".webm", ".mkv"}, false, {}};
    mutable std::map<std::string, std::optional<Vec2>, std::less<>> sizes_;
    std::map<std::string, std::unique_ptr<DecodedAsset>, std::less<>> decoded_;
};

}  // namespace engine
