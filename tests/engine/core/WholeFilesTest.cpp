/*
 * Checks that replacing a file is all or nothing: after a success the target holds exactly the new
 * bytes, after a failure the old ones, and no temporary file stays beside it. The tests write
 * through replaceWholeFile, read back through readWholeFile and list the folder, so a leftover
 * shows up as an extra name. Failures come from real conditions, such as a file size limit, a
 * filled tmpfs or a missing folder, and are recognised by a fragment of the error text. A device
 * is the exception: it is written in place.
 */
#include "engine/core/WholeFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SmallDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> bytesOf(const std::string& text) {
    std::vector<std::byte> out;
    for (char c : text)
        out.push_back(static_cast<std::byte>(c));
    return out;
}

// A failed read comes back as text carrying the reason, so the comparison in the calling test
// fails with that reason instead of throwing on an empty optional.
std::string contentOf(const fs::path& file) {
    std::string error;
    return readWholeFile(file, error).value_or("<unreadable: " + error + ">");
}

// The order of a directory_iterator is unspecified, so callers compare only the number of names or
// a list of one.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(WholeFiles, AReplacedFileHoldsExactlyTheNewBytesAndNothingIsLeftBeside) {
    engine::test::TempFolder folder;
    const fs::path file = folder / "shot.png";
    // The old text is longer than the new one, so writing over it without cutting the tail would
    // fail the comparison. The stream is a temporary and closes at the end of the statement,
    // before the replacement starts.
    std::ofstream(file) << "an older and much longer picture";
    std::string error;
    ASSERT_TRUE(replaceWholeFile(file, bytesOf("new"), error)) << error;
    EXPECT_EQ(contentOf(file), "new");
    ASSERT_TRUE(replaceWholeFile(folder / "fresh.png", bytesOf("made"), error)) << error;
    EXPECT_EQ(contentOf(folder / "fresh.png"), "made");
    // Exactly shot.png and fresh.png; a third name would be a leftover.
    EXPECT_EQ(namesIn(folder.path()).size(), 2u);
}

// A disk that is full while the file is written: the process's file size limit (anywhere)
// or a real tmpfs with no room left (where the test may mount one).
enum class FullDisk { FileSizeLimit, Tmpfs };

class AFullDisk : public ::testing::TestWithParam<FullDisk> {};

TEST_P(AFullDisk, KeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
    std::unique_ptr<::test::SmallDisk> tmpfs;
    engine::test::TempFolder temporary;
    fs::path folder = temporary.path();
    if (GetParam() == FullDisk::Tmpfs) {
        std::string why;
        tmpfs = ::test::SmallDisk::make(::test::SmallDisk::Kind::Tmpfs, why);
        if (!tmpfs)
            GTEST_SKIP() << why;
        folder = tmpfs->folder();
    }
    const fs::path file = folder / "services.txt";
    const std::string good = "the good settings, " + std::string(5000, 'g');
    std::ofstream(file) << good;
    // 65,536 bytes against the 8,192 allowed or left free below, so the new content cannot fit,
    // while the 5,019 bytes of the old file are already written.
    const std::string longer(64 * 1024, 'x');
    std::string error;
    {
        // The limit lives only in this block, so it is gone before the old content is read back.
        std::optional<::test::FileSizeLimit> limit;
        if (tmpfs)
            tmpfs->leaveFree(8 * 1024);
        else
            limit.emplace(8 * 1024);
        EXPECT_FALSE(replaceWholeFile(file, longer, error));
    }
    EXPECT_NE(error.find("cannot write '" + file.string() + "'"), std::string::npos) << error;
    EXPECT_EQ(contentOf(file), good);
    std::vector<std::string> left = namesIn(folder);
    // The name filler is dropped so that it does not count as a leftover of the failed write.
    std::erase(left, "filler");
    EXPECT_EQ(left, std::vector<std::string>{"services.txt"});
    // Once there is room the same call succeeds, so the failed attempt left nothing behind that
    // blocks a retry.
    if (tmpfs) {
        tmpfs->makeRoom();
        EXPECT_TRUE(replaceWholeFile(file, longer, error)) << error;
        EXPECT_EQ(contentOf(file), longer);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeFiles, AFullDisk,
                         ::testing::Values(FullDisk::FileSizeLimit, FullDisk::Tmpfs),
                         [](const auto& param) {
                             return param.param == FullDisk::Tmpfs ? "Tmpfs" : "FileSizeLimit";
                         });

struct Refusal {
    const char* name;
    const char* target;  // under the temporary folder unless absolute
    const char* reason;
};

class RefusedTargets : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedTargets, FailWithTheReason) {
    engine::test::TempFolder folder;
    fs::create_directories(folder / "sub");
    const fs::path target = fs::path(GetParam().target).is_absolute() ? fs::path(GetParam().target)
                                                                      : folder / GetParam().target;
    std::string error;
    EXPECT_FALSE(replaceWholeFile(target, bytesOf("png"), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // The listing proves two things: no temporary file was left, and the folder named as a target
    // in the last case is still there.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"sub"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTargets,
    ::testing::Values(Refusal{"FullDevice", "/dev/full", "No space left on device"},
                      Refusal{"MissingFolder", "no/such/shot.png", "No such file or directory"},
                      Refusal{"Folder", "sub", "is a folder"}),
    [](const auto& param) { return std::string(param.param.name); });

// Renaming over a device would replace the device node itself (the program may run as root).
TEST(WholeFiles, ADeviceIsWrittenInPlaceNotReplaced) {
    std::string error;
    EXPECT_TRUE(replaceWholeFile("/dev/null", bytesOf("png"), error)) << error;
    struct stat after {};
    ASSERT_EQ(stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
}

TEST(WholeFiles, ReadingNeedsAReadableFile) {
    engine::test::TempFolder folder;
    std::ofstream(folder / "script.txt") << "wait 1\n";
    std::string error;
    EXPECT_EQ(readWholeFile(folder / "script.txt", error), "wait 1\n");
    // Opening a folder for reading can succeed on Linux, so the reader has to report this case in
    // its own words rather than return empty content.
    EXPECT_FALSE(readWholeFile(folder.path(), error));
    EXPECT_NE(error.find("is a folder, not a file"), std::string::npos) << error;
    EXPECT_FALSE(readWholeFile(folder / "missing.txt", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
