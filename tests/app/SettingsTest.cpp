/*
 * Checks how settings are loaded, saved and validated, using a real file in a temporary folder. A
 * typical test writes some text, loads it, and compares both the resulting fields and the lines
 * left in the log. The save tests go the other way and compare the file's bytes with what a player
 * would expect to find. The log is shared by the whole process, so set-up clears it; tests that
 * expect an empty log depend on that.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Gives a test an empty folder and the path of a settings file that does not exist yet; the
// missing-file tests rely on nothing being created here.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        // The process id keeps test processes running at the same time out of each other's folder.
        // Whatever an earlier process with the same id left there is removed first.
        folder_ = fs::temp_directory_path() / ("casebook_settings_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "settings.txt";
    }
    void TearDown() override {
        fs::remove_all(folder_);
        engine::Log::setStderrEnabled(true);
    }
    // Binary mode lets carriage returns, zero bytes and broken encodings reach the file exactly as
    // given. The stream is a temporary, so the file is closed when the call returns.
    void write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }

    fs::path folder_;
    fs::path file_;
};

TEST_F(SettingsFile, AMissingFileGivesDefaultsAndIsWrittenOutExplained) {
    const Settings s = loadSettings(file_);
    EXPECT_FLOAT_EQ(s.masterVolume, 1);
    EXPECT_TRUE(s.vsync);
    ASSERT_TRUE(fs::exists(file_));
    std::ifstream in(file_);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file written for the player must be the same text that the defaults produce,
    // explanations included.
    EXPECT_EQ(text, settingsText(Settings{}));
    EXPECT_NE(text.find("# loudness of everything"), std::string::npos);
    // What was written reads back the same, without a complaint.
    loadSettings(file_);
    // Covers both loads, since nothing clears the log in between: creating the file is no
    // complaint either.
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SettingsFile, EveryKeyIsReadAndWrittenBack) {
    // Where the tests here show a default, such as 1 for the volumes or true for vsync, the value
    // chosen differs from it, so a key lost on the way would show. The music volume of 0 also
    // tries the lower end of its range.
    Settings wanted;
    wanted.font = "/fonts/a.ttc";
    wanted.boldFont = "/fonts/b.ttc";
    wanted.masterVolume = 0.5f;
    wanted.effectsVolume = 0.25f;
    wanted.musicVolume = 0;
    wanted.sound = false;
    wanted.windowScale = 0.4f;
    wanted.fullscreen = true;
    wanted.vsync = false;
    wanted.renderer = engine::RendererChoice::Software;
    wanted.logFileKilobytes = 64;
    wanted.logFilesKept = 0;
    wanted.textSpeed = 2.5f;
    wanted.autoAdvance = true;
    wanted.autoAdvanceSpeed = 0.25f;
    wanted.skipReadLines = true;
    write(settingsText(wanted));
    const Settings got = loadSettings(file_);
    EXPECT_EQ(got.font, wanted.font);
    EXPECT_EQ(got.boldFont, wanted.boldFont);
    EXPECT_FLOAT_EQ(got.masterVolume, 0.5f);
    EXPECT_FLOAT_EQ(got.effectsVolume, 0.25f);
    EXPECT_FLOAT_EQ(got.musicVolume, 0);
    EXPECT_FALSE(got.sound);
    EXPECT_FLOAT_EQ(got.windowScale, 0.4f);
    EXPECT_TRUE(got.fullscreen);
    EXPECT_FALSE(got.vsync);
    EXPECT_EQ(got.renderer, engine::RendererChoice::Software);
    EXPECT_EQ(got.logFileKilobytes, 64);
    EXPECT_EQ(got.logFilesKept, 0);
    EXPECT_FLOAT_EQ(got.textSpeed, 2.5f);
    EXPECT_TRUE(got.autoAdvance);
    EXPECT_FLOAT_EQ(got.autoAdvanceSpeed, 0.25f);
    EXPECT_TRUE(got.skipReadLines);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SettingsFile, BadLinesAreLoggedWithTheirLineAndKeepTheirDefault) {
    // Good lines (1, 8 and 13) stand among the bad ones to show that a bad line costs its own key
    // and no other. The value of sound begins with the bytes of U+202E, which reverses text
    // direction, and ends in a byte that is not UTF-8. Its literal is split because the e of
    // "eurt" would otherwise be read as part of the hex escape.
    write(
        "master_volume = 0.3\n"
        "effects_volume = loud\n"
        "music_volume = 1.5\n"
        "vsync = maybe\n"
        "colour = blue\n"
        "just some words\n"
        "renderer = vulkan\n"
        "window_scale = 0.5\n"
        "sound = \xe2\x80\xae"
        "eurt\xff\n"
        "text_speed = 0\n"
        "auto_advance_speed = 4.5\n"
        "auto_advance = sometimes\n"
        "skip_read_lines = yes\n");
    const Settings s = loadSettings(file_);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.3f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 1);
    EXPECT_FLOAT_EQ(s.musicVolume, 1);
    EXPECT_TRUE(s.vsync);
    EXPECT_EQ(s.renderer, engine::RendererChoice::Automatic);
    EXPECT_FLOAT_EQ(s.windowScale, 0.5f);
    EXPECT_FLOAT_EQ(s.textSpeed, 1);
    EXPECT_FLOAT_EQ(s.autoAdvanceSpeed, 1);
    EXPECT_FALSE(s.autoAdvance);
    // The word yes counts as true, although the messages name just true and false.
    EXPECT_TRUE(s.skipReadLines);
    // Line numbers in the log count from 1, so the effects_volume line, second in the text, is
    // reported as 2.
    const std::string where = file_.string();
    EXPECT_TRUE(
        engine::Log::contains(where + ":2: effects_volume wants a number from 0 to 1, not 'loud'"));
    EXPECT_TRUE(engine::Log::contains(where + ":3: music_volume wants"));
    EXPECT_TRUE(engine::Log::contains(where + ":4: vsync wants true or false, not 'maybe'"));
    EXPECT_TRUE(engine::Log::contains(where + ":5: unknown setting 'colour'"));
    EXPECT_TRUE(engine::Log::contains(where + ":6: expected 'key = value'"));
    EXPECT_TRUE(engine::Log::contains(where + ":7: renderer wants auto, gpu or software"));
    // What the line holds cannot turn the log line around or break its encoding.
    EXPECT_TRUE(
        engine::Log::contains(where + ":9: sound wants true or false, not '\\u202eeurt\\xff'"));
    EXPECT_TRUE(engine::Log::contains(where + ":10: text_speed wants a number from 0.25 to 4"));
    EXPECT_TRUE(engine::Log::contains(where + ":11: auto_advance_speed wants"));
    EXPECT_TRUE(engine::Log::contains(where + ":12: auto_advance wants true or false"));
}

TEST_F(SettingsFile, ADamagedFileGivesEveryDefault) {
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The first line is well formed, yet its 0.2 must not be used: a file that is no text is
    // refused whole, unlike the single bad byte in the test above.
    write(std::string("master_volume = 0.2\n\0\xff\xfe garbage", 30));
    const Settings s = loadSettings(file_);
    EXPECT_FLOAT_EQ(s.masterVolume, 1);
    EXPECT_TRUE(engine::Log::contains("is damaged (not text); the defaults are used"));

    fs::remove(file_);
    // A folder exists under that path but cannot be read as a file, which takes the load down
    // another path than a missing file does.
    fs::create_directory(file_);  // a folder where the file should be
    const Settings fromFolder = loadSettings(file_);
    EXPECT_FLOAT_EQ(fromFolder.masterVolume, 1);
    EXPECT_TRUE(engine::Log::contains("cannot read the settings file"));
}

TEST_F(SettingsFile, ASaveRewritesOnlyTheChangedKeysAndKeepsEverythingElse) {
    // Mixes what a save must leave alone: notes, an unknown key, a bad value, two kinds of line
    // end, and a last line without a newline.
    const std::string player =
        "# my own note: quiet at night\n"
        "master_volume = 0.5\n"
        "colour = blue\n"
        "vsync = maybe\r\n"
        "text_speed = 1\r\n"
        "   # indented note\n"
        "window_scale=0.5";  // no newline at the end
    write(player);
    const Settings before = loadSettings(file_);
    // A save compares the two states, so just the three fields changed below may alter the file.
    // The bad vsync line stays because vsync is equal in both.
    Settings after = before;
    after.masterVolume = 0.2f;
    after.textSpeed = 2;
    after.autoAdvance = true;
    ASSERT_TRUE(saveSettings(file_, before, after));
    std::ifstream in(file_, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The rewritten text_speed line keeps its carriage return. The last line gains a newline
    // first, or the appended block would run into window_scale; auto_advance had no line, so it
    // comes at the end with its explanation.
    EXPECT_EQ(text,
              "# my own note: quiet at night\n"
              "master_volume = 0.2\n"
              "colour = blue\n"
              "vsync = maybe\r\n"
              "text_speed = 2\r\n"
              "   # indented note\n"
              "window_scale=0.5\n"
              "\n# true: a finished line moves on by itself after a short wait\n"
              "auto_advance = true\n");
    // The name a save uses beside the real file; it must be gone once the save has succeeded.
    EXPECT_FALSE(fs::exists(folder_ / "settings.txt.new"));
    const Settings reread = loadSettings(file_);
    EXPECT_FLOAT_EQ(reread.masterVolume, 0.2f);
    EXPECT_FLOAT_EQ(reread.textSpeed, 2);
    EXPECT_TRUE(reread.autoAdvance);
    EXPECT_FLOAT_EQ(reread.windowScale, 0.5f);
}

TEST_F(SettingsFile, ASaveOverAFileThatIsNoTextOrMissingWritesItWhole) {
    Settings after;
    after.skipReadLines = true;
    // No file exists at this point, so there are no lines to keep and the save has to create it.
    ASSERT_TRUE(saveSettings(file_, Settings{}, after));
    EXPECT_TRUE(loadSettings(file_).skipReadLines);
    // The 23 bytes are the 20 of the first line, the zero, 0xff and the literal's own closing
    // zero. With no usable text to edit, the save replaces the content with the full text of the
    // new settings.
    write(std::string("master_volume = 0.2\n\0\xff", 23));
    ASSERT_TRUE(saveSettings(file_, Settings{}, after));
    std::ifstream in(file_, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, settingsText(after));
}

TEST_F(SettingsFile, ASaveThatCannotBeWrittenIsLoggedAndLeavesTheFolderAsItWas) {
    // The save reads the old file before it writes, so it fails at the read; the folder must
    // survive and no half-made file may remain beside it.
    fs::create_directory(file_);  // a folder where the file should be
    Settings after;
    after.autoAdvance = true;
    EXPECT_FALSE(saveSettings(file_, Settings{}, after));
    EXPECT_TRUE(engine::Log::contains("cannot read the settings file"));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_FALSE(fs::exists(folder_ / "settings.txt.new"));
}

TEST_F(SettingsFile, AValueOutOfItsRangeIsNamed) {
    Settings s;
    EXPECT_EQ(settingsProblem(s), "");
    s.textSpeed = 9;
    EXPECT_EQ(settingsProblem(s), "text_speed wants a number from 0.25 to 4, not '9'");
    // Put back in range, so that the next check can name nothing but the effects volume.
    s.textSpeed = 1;
    // NaN compares false with both ends of a range, so a test for "below 0 or above 1" would let
    // it pass. The printed form of the value is left out of the comparison.
    s.effectsVolume = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(settingsProblem(s).find("effects_volume wants a number from 0 to 1"),
              std::string::npos);
}

}  // namespace
}  // namespace app
