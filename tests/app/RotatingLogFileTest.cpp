/*
 * Drives a size-limited log through two runs in a temporary folder named after the process, then
 * inspects the files left on disk. Lines go through the global engine::Log, which feeds the file
 * only while a RotatingLogFile lives, so the inner scopes mark where each run ends and the checks
 * come after them.
 */
#include "app/RotatingLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RotatingLogFile, MovesFullLogsAsideAndKeepsOnlyAFew) {
    engine::Log::setStderrEnabled(false);
    const fs::path folder =
        fs::temp_directory_path() / ("casebook_logs_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        RotatingLogFile log(folder, 200, 2);
        ASSERT_TRUE(log.open());
        // A line holds at least 42 characters, so twelve come to over 500 bytes and cannot fit in
        // two files of 200.
        for (int i = 0; i < 12; ++i)
            engine::Log::info("line " + std::to_string(i) + " of the test run, long enough");
    }
    EXPECT_TRUE(fs::exists(folder / "casebook.log"));
    EXPECT_TRUE(fs::exists(folder / "casebook.1.log"));
    EXPECT_TRUE(fs::exists(folder / "casebook.2.log"));
    EXPECT_FALSE(fs::exists(folder / "casebook.3.log"));
    for (const char* name : {"casebook.log", "casebook.1.log", "casebook.2.log"})
        EXPECT_LE(fs::file_size(folder / name), 200u) << name;
    EXPECT_NE(read(folder / "casebook.log").find("[info] line 11 of the test run"),
              std::string::npos);
    // The sink is gone with the file: later lines reach no file.
    engine::Log::info("after the log file closed");
    EXPECT_EQ(read(folder / "casebook.log").find("after the log file closed"), std::string::npos);

    // A log already past its size is rotated when the next run starts.
    std::ofstream(folder / "casebook.log", std::ios::app) << std::string(300, 'x') << "\n";
    {
        // Nothing calls open() here, so construction alone must move the log with its 301 added
        // bytes aside and attach a new file.
        RotatingLogFile log(folder, 200, 2);
        engine::Log::warning("fresh run");
    }
    EXPECT_NE(read(folder / "casebook.1.log").find(std::string(300, 'x')), std::string::npos);
    EXPECT_NE(read(folder / "casebook.log").find("[warning] fresh run"), std::string::npos);
    fs::remove_all(folder);
    engine::Log::setStderrEnabled(true);
}

}  // namespace
}  // namespace app
