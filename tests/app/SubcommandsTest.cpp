/*
 * Calls the command-line entry points inside the test process and checks their exit codes, their
 * printed text and the files they leave or do not leave. runSubcommand takes the words after the
 * program name and gives an empty result when the first is no subcommand, while runProgram starts
 * the game from a set of options. The OpenUrl tests hold an instance lock on a fresh data folder
 * to play the part of a running game, then start a second one on that folder. Stderr logging and
 * the content root are shared by the process, so the tests set them again before they end.
 */
#include "app/Subcommands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/InstanceLock.h"
#include "app/Program.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "services/Inbox.h"
#include "services/LocalPushMessaging.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Gives back an empty folder, removing first whatever an earlier run left under the same name.
// Each test passes a name of its own, because several of them check that a database or an inbox
// does not exist.
fs::path freshFolder(const std::string& name) {
    // The process id keeps runs of this test in other checkouts on the machine apart.
    const fs::path folder = fs::temp_directory_path() /
                            ("casebook_subcommand_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(Subcommands, ValidatePassesTheShippedContentAndFailsBrokenContent) {
    EXPECT_EQ(runSubcommand({"validate", CASEBOOK_CONTENT_DIR}), kExitDone);
    const fs::path broken = fs::path(CASEBOOK_SOURCE_DIR) / "tests/dialogue/validate/data/broken";
    // Capturing starts here, so the text searched below comes from the broken folder alone. It has
    // to name a .yaml file followed by a colon.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runSubcommand({"validate", broken.string()}), kExitFailed);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(".yaml:"), std::string::npos) << printed;
    // Bad input is kept apart from failure: kExitFailed means the content was read and has
    // problems, kExitBadInput that the arguments gave nothing to check.
    EXPECT_EQ(runSubcommand({"validate", "/no/such/folder"}), kExitBadInput);
    EXPECT_EQ(runSubcommand({"validate", "a", "b"}), kExitBadInput);
    engine::setContentRoot(CASEBOOK_CONTENT_DIR);
    engine::Log::setStderrEnabled(true);
}

TEST(Subcommands, ValidateChecksTheFilesItIsGivenWithinTheirContentFolder) {
    const std::string content = CASEBOOK_CONTENT_DIR;
    testing::internal::CaptureStdout();
    // No content folder is named, only files, so it has to be found from their paths. The message
    // counts the two files given and not the whole folder.
    EXPECT_EQ(runSubcommand({"validate", content + "/conversations/stage1-1.yaml",
                             content + "/screens/stage2-3.yaml"}),
              kExitDone);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no problems in 2 file(s) of"),
              std::string::npos);
    // A file outside the content folder named, or no such file at all.
    const fs::path outside = freshFolder("validate_outside") / "a.yaml";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // validate looks at it.
    std::ofstream(outside) << "a: 1\n";
    EXPECT_EQ(runSubcommand({"validate", content, outside.string()}), kExitBadInput);
    EXPECT_EQ(runSubcommand({"validate", content + "/no/such.yaml"}), kExitBadInput);
    engine::setContentRoot(CASEBOOK_CONTENT_DIR);
    engine::Log::setStderrEnabled(true);
}

TEST(Subcommands, EverySubcommandPrintsItsOwnHelpAndDoesNothingElse) {
    for (const std::string name : {"validate", "events", "play-through", "soak"}) {
        for (const std::string flag : {"--help", "-h"}) {
            testing::internal::CaptureStdout();
            // An argument the command would refuse does not stop the help.
            EXPECT_EQ(runSubcommand({name, "--no-such-option", flag}), kExitDone)
                << name << " " << flag;
            const std::string printed = testing::internal::GetCapturedStdout();
            // The output must open with the usage line of this very subcommand; one general help
            // text for all of them would not pass.
            EXPECT_TRUE(printed.starts_with("usage: casebook " + name)) << printed;
        }
    }
}

TEST(Subcommands, EventsReadsTheQueueOfAGivenDataFolder) {
    const fs::path data = freshFolder("events");
    // No database yet: nothing to print and nothing created.
    EXPECT_NE(runSubcommand({"events", "--data-dir", data.string()}), kExitDone);
    EXPECT_FALSE(fs::exists(data / "casebook.db"));
    EXPECT_EQ(runSubcommand({"events", "--data-dir"}), kExitBadInput);
    // An option in first place is no subcommand, so there is no exit code at all, unlike the
    // refused call above.
    EXPECT_FALSE(runSubcommand({"--headless"}).has_value());
    engine::Log::setStderrEnabled(true);
}

TEST(OpenUrl, ASecondStartHandsItsLinkToTheRunningGame) {
    // The dummy drivers let SDL start on a machine without a display or a sound device. They must
    // be set before runProgram is called, and they stay set for the rest of the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::setStderrEnabled(false);
    const fs::path data = freshFolder("open_url");
    // Held until the end of the test. The lock is refused even to a second holder in the same
    // process, as the check below shows, so no other process is needed to act as the running game.
    const InstanceLock running(data);
    ASSERT_TRUE(running.held());
    EXPECT_FALSE(InstanceLock(data).held());

    Options second;
    second.dataDir = data;
    second.headless = true;
    second.openUrl = "casebook://case/2";
    EXPECT_EQ(runProgram(second), kExitDone);
    const fs::path inbox = services::LocalPushMessaging::inboxFolder(data);
    int links = 0;
    for (const auto& entry : fs::directory_iterator(inbox))
        links += entry.path().extension() == ".link";
    EXPECT_EQ(links, 1);
    EXPECT_FALSE(fs::exists(data / "casebook.db")) << "the second start opened no save";
    engine::Log::setStderrEnabled(true);
}

TEST(OpenUrl, ASecondStartWithoutALinkSaysTheFolderIsInUseAndStops) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Log::setStderrEnabled(false);
    const fs::path data = freshFolder("in_use");
    const InstanceLock running(data);
    Options second;
    second.dataDir = data;
    second.headless = true;
    second.frames = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(second), kExitFailed);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a game is already running"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(data / "casebook.db")) << "the second start opened no save";
    // Without a link there is nothing to hand over, and the second start must stop before it opens
    // a log in the running game's folder.
    EXPECT_FALSE(fs::exists(data / "casebook.log"));
    engine::Log::setStderrEnabled(true);
}

TEST(OpenUrl, AnOversizedLinkIsRefusedBeforeItIsHandedOver) {
    engine::Log::setStderrEnabled(false);
    const fs::path data = freshFolder("open_url_oversized");
    const InstanceLock running(data);
    Options second;
    second.dataDir = data;
    second.headless = true;
    // The filler alone is as long as the limit allows, and the 16 characters in front of it push
    // the link over. With a limit of 100 bytes it would be 116 long.
    second.openUrl = "casebook://case/" + std::string(services::Inbox::kMaxLinkBytes, 'a');
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(second), kExitBadInput);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("over the limit"), std::string::npos);
    // Even the inbox folder is absent, so the length is checked before any step of the handover.
    EXPECT_FALSE(fs::exists(services::LocalPushMessaging::inboxFolder(data)));
    engine::Log::setStderrEnabled(true);
}

}  // namespace
}  // namespace app
