#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the program finds the files behind content paths written without extension:
// pictures art/<path>.svg or .png, sounds audio/<path>.wav or .ogg (or the build's rendering
// of the sound's recipe), videos video/<path>.mp4, .webm or .mkv. A path that would climb out
// of its folder ("..", or an absolute path) finds nothing.
class ContentFiles {
  public:
    ContentFiles(std::filesystem::path contentRoot, std::filesystem::path generatedRoot);

    std::filesystem::path picture(const std::string& path) const;
    std::filesystem::path sound(const std::string& path) const;
    std::filesystem::path video(const std::string& path) const;

  private:
    std::filesystem::path content_;
    std::filesystem::path generated_;
};

// True when a content path stays inside the folder it is looked up in.
bool safeContentPath(const std::string& path);

}  // namespace app
