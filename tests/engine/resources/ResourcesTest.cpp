/*
 * Checks how Resources turns a path without extension into a file, and what it does when there is
 * none. Lookups go through the content folder and the folder of files the build generated, and the
 * tests pin which one wins for pictures, sounds and clips. Misses and refused paths read as absent
 * and are logged once per path, so many tests count log lines and clear the log first. Some tests
 * use the small test data folder, others the game's real content, and one builds its own folders
 * to control file times.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace engine {
namespace {

const std::filesystem::path kData = CASEBOOK_TEST_DATA_DIR;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::clear();
    }
    // Built anew for each test, so the record of misses already logged starts empty and the counts
    // below hold in any test order.
    Resources resources{kData, kData / "generated"};
};

TEST_F(ResourcesTest, FindsPicturesAndSoundsByPathWithoutExtension) {
    EXPECT_EQ(resources.findPicture("Evidence/E_ch1_5_A"), kData / "art/Evidence/E_ch1_5_A.png");
    EXPECT_EQ(resources.findPicture("Tool/Tool_1_0"), kData / "art/Tool/Tool_1_0.svg");
    EXPECT_EQ(resources.findSound("Audio/GUI_Select_29"), kData / "audio/Audio/GUI_Select_29.wav");
    EXPECT_EQ(resources.findSound("Audio/GUI_Notification 08"),
              kData / "audio/Audio/GUI_Notification 08.wav");
    // Pictures and sounds live in their own folders.
    EXPECT_FALSE(resources.findSound("Evidence/E_ch1_5_A"));
    // The total of one line also shows that the four successful lookups above logged nothing.
    EXPECT_TRUE(Log::lines().size() == 1 && Log::contains("sound not found"));
}

TEST_F(ResourcesTest, AnSvgWinsOverAPngOfTheSameName) {
    EXPECT_EQ(resources.findPicture("Icons/both"), kData / "art/Icons/both.svg");
}

TEST_F(ResourcesTest, SoundsTheBuildMadeAreFoundWhenTheContentHoldsNoFile) {
    EXPECT_EQ(resources.findSound("Audio/synth_only"),
              kData / "generated/audio/Audio/synth_only.wav");
    EXPECT_EQ(resources.findSound("Audio/GUI_Select_29"), kData / "audio/Audio/GUI_Select_29.wav")
        << "a file in the content folder wins";
}

TEST_F(ResourcesTest, ClipsAreFoundInTheContentThenAmongTheRenderedOnes) {
    EXPECT_EQ(resources.findVideo("Video/Intro"), kData / "video/Video/Intro.webm");
    EXPECT_EQ(resources.findVideo("house_ad"), kData / "generated/video/house_ad.mp4");
    EXPECT_FALSE(resources.findVideo("Video/Outro"));
    // From the video folder this path would lead back to the Intro clip found above, so the
    // refusal rests on the form of the path and not on where it ends up.
    EXPECT_FALSE(resources.findVideo("../video/Video/Intro"));
    EXPECT_TRUE(Log::contains("video path refused: '../video/Video/Intro'"));
    EXPECT_TRUE(Log::contains("video not found: Video/Outro"));
}

TEST(ResourcesOfTheGame, EveryPictureHasASizeForNativeSizing) {
    Log::setStderrEnabled(false);
    const std::filesystem::path art = std::filesystem::path(CASEBOOK_CONTENT_DIR) / "art";
    const Resources game(CASEBOOK_CONTENT_DIR);
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
        if (!entry.is_regular_file())
            continue;
        // Turns a file such as art/UI/badge.svg into UI/badge, the form that lookups take:
        // relative to art, without extension and with forward slashes.
        std::filesystem::path rel = entry.path().lexically_relative(art);
        const std::string path = rel.replace_extension().generic_string();
        EXPECT_TRUE(game.pictureSize(path)) << path;
        ++pictures;
    }
    // Without this an empty art folder would pass, since the loop would check nothing.
    EXPECT_GT(pictures, 0);
}

TEST(ResourcesOfTheGame, FindTheClipsRenderedFromTheSoundAndVideoRecipes) {
    Log::setStderrEnabled(false);
    const Resources game(CASEBOOK_CONTENT_DIR);
    EXPECT_EQ(game.findSound("Audio/GUI_Select_29"),
              std::filesystem::path(CASEBOOK_GENERATED_DIR) / "audio/Audio/GUI_Select_29.wav");
    EXPECT_TRUE(game.findSound("Audio/GUI_Notification 08"));
    EXPECT_EQ(game.findVideo("house_ad"),
              std::filesystem::path(CASEBOOK_GENERATED_DIR) / "video/house_ad.mp4");
}

// The build draws every SVG into generated/art; its packed copy counts only while it is newer.
TEST(PicturesTheBuildDrew, AreTakenWhileNewerThanTheirSvg) {
    Log::setStderrEnabled(false);
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder, and
    // remove_all clears what an earlier run with the same id may have left.
    const fs::path root =
        fs::temp_directory_path() / ("casebook-drawn-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path svg = root / "content/art/Background/bg.svg";
    const fs::path packed = root / "generated/art/Background/bg.pixels";
    fs::create_directories(svg.parent_path());
    fs::create_directories(packed.parent_path());
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    std::ofstream(packed) << "drawn";
    // Both file times are derived from this one moment, so equal ages give equal times. With ages
    // 60 and 10 the packed copy is 50 seconds newer and is taken; with 30 and 30 it is not newer,
    // so the SVG is.
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char* what;
        int svgAge, packedAge;  // seconds before now
        bool takesPacked;
    };
    const Case cases[] = {{"drawn after the svg was written", 60, 10, true},
                          {"the svg edited since", 10, 60, false},
                          {"written in the same instant", 30, 30, false}};
    for (const Case& c : cases) {
        fs::last_write_time(svg, now - std::chrono::seconds(c.svgAge));
        fs::last_write_time(packed, now - std::chrono::seconds(c.packedAge));
        // A new Resources for each case, so no answer from an earlier case can be reused after the
        // file times change.
        const Resources fresh(root / "content", root / "generated");
        EXPECT_EQ(fresh.findPicture("Background/bg"), c.takesPacked ? packed : svg) << c.what;
    }
    // With the SVG gone there is no time to compare with, and the packed copy is taken as it is.
    fs::remove(svg);
    EXPECT_EQ(Resources(root / "content", root / "generated").findPicture("Background/bg"), packed)
        << "a package that ships the drawn copy alone";
    fs::remove(packed);
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    EXPECT_EQ(Resources(root / "content", root / "generated").findPicture("Background/bg"), svg)
        << "no drawn copy";
    fs::remove(svg);
    EXPECT_EQ(Resources(root / "content", root / "generated").findPicture("Background/bg"),
              std::nullopt)
        << "neither";
    fs::remove_all(root);
}

TEST(ResourcesOfTheGame, TakeThePicturesTheBuildDrew) {
    Log::setStderrEnabled(false);
    const Resources game(CASEBOOK_CONTENT_DIR);
    const std::filesystem::path drawn = std::filesystem::path(CASEBOOK_GENERATED_DIR) / "art";
    EXPECT_EQ(game.findPicture("Background/level_bg"), drawn / "Background/level_bg.pixels");
    EXPECT_EQ(game.findPicture("UI/badge"), drawn / "UI/badge.pixels") << "small ones too";
    // The size has to be known even though the lookup above leads to a .pixels file and not to the
    // SVG.
    EXPECT_EQ(game.pictureSize("Background/level_bg"), (Vec2{1125, 2436}));
}

TEST_F(ResourcesTest, AMissingResourceIsLoggedOnceAndReadsAsAbsent) {
    // Each round looks the picture up twice, by findPicture and by pictureSize, yet the six
    // lookups share one log line. With the one for the sound that makes two lines in all.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(resources.findPicture("Evidence/E_ch9_9_A"));
        EXPECT_FALSE(resources.pictureSize("Evidence/E_ch9_9_A"));
        EXPECT_FALSE(resources.findSound("Audio/nothing"));
    }
    EXPECT_EQ(Log::count("picture not found: Evidence/E_ch9_9_A"), 1u);
    EXPECT_EQ(Log::count("sound not found: Audio/nothing"), 1u);
    EXPECT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines().front().level, LogLevel::Warning);
}

TEST_F(ResourcesTest, PathsThatWouldLeaveTheContentFolderAreRefused) {
    const char* refused[] = {"../resources/data/art/Tool/Tool_1_0",
                             "Tool/../../data/art/Tool/Tool_1_0",
                             "..",
                             "/etc/passwd",
                             "C:/Windows/win",
                             "Tool\\Tool_1_0",
                             ""};
    for (const char* path : refused) {
        // Cleared for each path, so the count of one below covers just the two calls that follow:
        // a refusal is logged once per path, as a miss is.
        Log::clear();
        EXPECT_FALSE(resources.findPicture(path)) << path;
        EXPECT_FALSE(resources.findPicture(path)) << path;
        // Quoted as the log quotes outside text: the backslash comes out doubled.
        EXPECT_EQ(Log::count("picture path refused: '" + escapeForLog(path) + "'"), 1u) << path;
    }
    // A dot inside a name is no step out.
    EXPECT_FALSE(resources.findPicture("Tool/..Tool_1_0"));
    // Reported as not found and not as refused: only a whole path part of two dots counts as a
    // step out, not a name that begins with them.
    EXPECT_TRUE(Log::contains("picture not found: Tool/..Tool_1_0"));
}

TEST_F(ResourcesTest, PictureSizesComeFromTheFileHeaders) {
    EXPECT_EQ(resources.pictureSize("Evidence/E_ch1_5_A"), (Vec2{120, 80}));
    EXPECT_EQ(resources.pictureSize("Tool/Tool_1_0"), (Vec2{300, 200}));
    EXPECT_EQ(resources.pictureSize("Collect/Gold/G_1"), (Vec2{256, 320}));
    // Asked twice on purpose: the file exists but its header cannot be read, and that failure too
    // is logged only once.
    EXPECT_FALSE(resources.pictureSize("Icons/broken"));
    EXPECT_FALSE(resources.pictureSize("Icons/broken"));
    EXPECT_EQ(Log::count("cannot read the size of picture Icons/broken: not a PNG file"), 1u);
}

TEST_F(ResourcesTest, KeepsWhatABackendDecodedByPath) {
    // A local type in place of a backend's texture; the number tells the first kept object from
    // the second.
    struct Texture : DecodedAsset {
        explicit Texture(int number) : id(number) {}
        int id;
    };
    EXPECT_EQ(resources.decoded("Tool/Tool_1_0"), nullptr);
    DecodedAsset* kept = resources.keepDecoded("Tool/Tool_1_0", std::make_unique<Texture>(1));
    EXPECT_EQ(resources.decoded("Tool/Tool_1_0"), kept);
    // Keeping a second object under the same path replaces the first. The store owns what it is
    // given, so the pointer in kept is not used from here on.
    resources.keepDecoded("Tool/Tool_1_0", std::make_unique<Texture>(2));
    EXPECT_EQ(dynamic_cast<Texture*>(resources.decoded("Tool/Tool_1_0"))->id, 2);
    resources.forgetDecoded();
    EXPECT_EQ(resources.decoded("Tool/Tool_1_0"), nullptr);
}

TEST(ResourcesOfAWorld, UseTheContentRootOfTheMomentAndStartEmpty) {
    Log::setStderrEnabled(false);
    // The content root is shared by the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const std::filesystem::path before = contentRoot();
    setContentRoot(kData);
    World first, second;
    Log::clear();
    EXPECT_EQ(first.system<Resources>().root(), kData);
    EXPECT_FALSE(first.system<Resources>().findPicture("Nope"));
    EXPECT_FALSE(second.system<Resources>().findPicture("Nope"));
    // Two lines for the same path, because each world has its own Resources with its own record of
    // misses; a shared record would give one.
    EXPECT_EQ(Log::count("picture not found: Nope"), 2u) << "each world reports its own misses";
    setContentRoot(before);
}

}  // namespace
}  // namespace engine
