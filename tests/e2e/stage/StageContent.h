#pragma once

#include <filesystem>

namespace game::test {

// A content folder for stage runs: the game's own content (screens, art, texts, audio, video)
// linked in, with the conversations of `conversations` in place of the game's. Removed with
// the object.
class StageContent {
  public:
    StageContent(const std::filesystem::path& folder, const std::filesystem::path& conversations)
        : folder_(folder) {
        namespace fs = std::filesystem;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const auto& entry : fs::directory_iterator(CASEBOOK_CONTENT_DIR)) {
            if (entry.path().filename() != "conversations")
                fs::create_directory_symlink(entry.path(), folder_ / entry.path().filename());
        }
        fs::create_directory_symlink(conversations, folder_ / "conversations");
    }
    ~StageContent() { std::filesystem::remove_all(folder_); }
    StageContent(const StageContent&) = delete;
    StageContent& operator=(const StageContent&) = delete;

    const std::filesystem::path& path() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace game::test
