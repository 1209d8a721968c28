/*
 * Copies the shipped content to a temporary folder, replaces the first occurrence of one text in
 * one file, and deletes the folder again on destruction, so a test can validate faulty content
 * without touching the original.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace game {

// A copy of the game's content with one line changed, in a folder of its own.
class BrokenCopy {
  public:
    BrokenCopy(const std::string& name, const std::string& file, const std::string& from,
               const std::string& to)
        : dir_(std::filesystem::temp_directory_path() /
               ("casebook-broken-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name)) {
        // The seed and name can match a folder left by an earlier run, and copying onto existing
        // files throws.
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(CASEBOOK_CONTENT_DIR, dir_, std::filesystem::copy_options::recursive);
        std::stringstream text;
        text << std::ifstream(dir_ / file).rdbuf();
        std::string changed = text.str();
        const std::size_t at = changed.find(from);
        // A text that is not found leaves the copy intact, so a test has to ask changed() first.
        found_ = at != std::string::npos;
        if (found_)
            changed.replace(at, from.size(), to);
        std::ofstream(dir_ / file, std::ios::trunc) << changed;
    }
    ~BrokenCopy() { std::filesystem::remove_all(dir_); }
    BrokenCopy(const BrokenCopy&) = delete;
    BrokenCopy& operator=(const BrokenCopy&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    bool changed() const { return found_; }

  private:
    std::filesystem::path dir_;
    bool found_ = false;
};

}  // namespace game
