#pragma once

#include <filesystem>
#include <string>

namespace app {

// The file of a video clip: content/video/<path>.mp4, .webm or .mkv; empty when there is none
// or the path would leave the video folder.
std::filesystem::path findVideo(const std::filesystem::path& contentRoot, const std::string& clip);

}  // namespace app
