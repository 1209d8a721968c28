#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// One face of a font file; collections (.ttc) hold several, told apart by index.
struct FontFace {
    std::filesystem::path file;
    int index = 0;
};

// The Traditional Chinese face of Noto Sans CJK (any face that can draw Traditional Chinese
// when it is not installed), found through fontconfig; nothing when no installed font can.
std::optional<FontFace> findChineseFont(bool bold);

// The face of a font file to use: in a collection, the Traditional Chinese one ("... TC"),
// else the first. Nothing when the file cannot be opened as a font.
std::optional<FontFace> chooseFaceInFile(const std::filesystem::path& file);

}  // namespace engine
