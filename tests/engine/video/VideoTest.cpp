/*
 * Encodes tiny clips in plain red and blue, reads them back through the FFmpeg decoder and the
 * video player, and judges the pictures by the colour of single pixels. One clip is written before
 * the first test of the suite and shared by all of them, so a test that needs a damaged file cuts
 * a copy or writes its own. The decoder is driven directly with times in seconds, while the player
 * gets its time from steps of a World, which needs a decoder factory and a clip lookup installed
 * before a clip can open.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/FfmpegClipWriter.h"
#include "engine/sdl/FfmpegVideoDecoder.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// One second at 8 frames a second: half a second red, then half a second blue.
class GeneratedClip : public ::testing::Test {
  protected:
    // Runs once for the whole suite. The outcome is only stored here; SetUp() asserts on it, so
    // every test stops before its body and shows the reason when the clip could not be written.
    static void SetUpTestSuite() {
        // The test cases run as separate processes at the same time: each writes its own clip.
        clip_ = fs::temp_directory_path() /
                ("casebook_test_clip_" + std::to_string(::getpid()) + ".mp4");
        std::string error;
        // Eight frames at 8 a second last 0.125 s each, so frame 4, the first blue one, starts at
        // 0.5 s.
        written_ = writeColourClip(clip_, 64, 48, 8,
                                   {kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue}, error);
        writeError_ = error;
    }
    static void TearDownTestSuite() { fs::remove(clip_); }

    void SetUp() override {
        ASSERT_TRUE(written_) << writeError_;
        // An emptied log lets a test count messages from zero.
        Log::setStderrEnabled(false);
        Log::clear();
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    // The colour in the middle of a frame.
    static Color middle(const PixelImage& frame) {
        // Rows lie one after another with four bytes a pixel and no padding. For 64 by 48 the
        // index is (24 * 64 + 32) * 4 = 6272.
        const std::size_t i =
            (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
        return Color{frame.rgba[i] / 255.0f, frame.rgba[i + 1] / 255.0f, frame.rgba[i + 2] / 255.0f,
                     1};
    }
    // Lossy coding and the colour conversion shift the values a little, so each channel may be off
    // by 0.1, about 25 steps of 255. Alpha is not compared.
    static void expectNear(const Color& a, const Color& b, const char* what) {
        EXPECT_NEAR(a.r, b.r, 0.1) << what;
        EXPECT_NEAR(a.g, b.g, 0.1) << what;
        EXPECT_NEAR(a.b, b.b, 0.1) << what;
    }

    static fs::path clip_;
    static bool written_;
    static std::string writeError_;
};

fs::path GeneratedClip::clip_;
bool GeneratedClip::written_ = false;
std::string GeneratedClip::writeError_;

TEST_F(GeneratedClip, TheDecoderReportsTheLengthAndYieldsFramesInTime) {
    std::string error;
    auto decoder = FfmpegVideoDecoder::open(clip_, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_NEAR(decoder->length(), 1.0, 0.01);
    EXPECT_EQ(decoder->width(), 64);
    EXPECT_EQ(decoder->height(), 48);

    PixelImage frame;
    EXPECT_TRUE(decoder->advanceTo(0, frame));
    ASSERT_EQ(frame.rgba.size(), 64u * 48u * 4u);
    expectNear(middle(frame), kRed, "the first frame");
    const std::uint64_t firstVersion = frame.version;
    // 0.2 s falls in the second frame, which covers 0.125 to 0.25 s, so one new picture arrives
    // and the version rises by one.
    EXPECT_TRUE(decoder->advanceTo(0.2, frame));
    EXPECT_EQ(frame.version, firstVersion + 1);  // frames in between are decoded, not converted
    EXPECT_TRUE(decoder->advanceTo(0.75, frame));
    expectNear(middle(frame), kBlue, "after half a second");
    // At the end of the clip advanceTo() returns false and leaves the caller's frame as it was, so
    // the last picture can stay on show.
    EXPECT_FALSE(decoder->advanceTo(1.0, frame));
    expectNear(middle(frame), kBlue, "the last frame stays");

    // The decoder has run to its end here, so this also shows that a finished clip can be played
    // again.
    ASSERT_TRUE(decoder->rewind());
    EXPECT_TRUE(decoder->advanceTo(0, frame));
    expectNear(middle(frame), kRed, "after a rewind");
}

// The colour converter works in blocks of pixels; a width that is no multiple of them (72)
// once had it write past the end of the picture.
TEST_F(GeneratedClip, AClipOfAnyEvenWidthDecodesIntoExactlyItsPixels) {
    const fs::path narrow = fs::temp_directory_path() / "casebook_test_narrow.mp4";
    std::string error;
    ASSERT_TRUE(writeColourClip(narrow, 72, 40, 8, {kBlue, kBlue}, error)) << error;
    auto decoder = FfmpegVideoDecoder::open(narrow, error);
    ASSERT_TRUE(decoder) << error;
    PixelImage frame;
    ASSERT_TRUE(decoder->advanceTo(0, frame));
    // 72 * 40 * 4 = 11520 bytes: the buffer holds the picture alone, without room added for the
    // converter's blocks.
    ASSERT_EQ(frame.rgba.size(), 72u * 40u * 4u);
    const std::size_t lastPixel = frame.rgba.size() - 4;
    expectNear(Color{frame.rgba[lastPixel] / 255.0f, frame.rgba[lastPixel + 1] / 255.0f,
                     frame.rgba[lastPixel + 2] / 255.0f, 1},
               kBlue, "the last pixel of the last row");
    fs::remove(narrow);
}

TEST_F(GeneratedClip, APlayerPlaysIntoItsRectAndSaysWhenItIsDone) {
    World world;
    VideoSystem& video = world.system<VideoSystem>();
    video.setDecoderFactory(&FfmpegVideoDecoder::make);
    // The lookup turns a clip name into a file; any name but "Video/Test" gives an empty path.
    video.setLookup(
        [](const std::string& clip) { return clip == "Video/Test" ? clip_ : fs::path(); });
    Node* panel = world.createNode("Panel_PlayVideo");
    panel->setSize({200, 100});
    auto* player = panel->addComponent<VideoPlayer>();
    player->setClip("Video/Test");
    // The length is known before play() is called.
    EXPECT_NEAR(player->length(), 1.0, 0.01);
    int finished = 0;
    player->finished.subscribe([&] { ++finished; });

    DrawList nothing;
    player->appendDraw(nothing, panel->localToWorld(), 1);
    EXPECT_TRUE(nothing.empty()) << "no picture before playing";

    player->play();
    EXPECT_TRUE(player->isPlaying());
    // 45 steps of 1/60 s reach 0.75 s, inside the blue half. The 20 steps further down bring the
    // total to about 1.08 s, just past the end, and finished must have fired exactly once by then.
    for (int i = 0; i < 45; ++i)
        world.step(1.0f / 60);
    EXPECT_TRUE(player->isPlaying());
    expectNear(middle(*player->frame()), kBlue, "three quarters in");
    for (int i = 0; i < 20; ++i)
        world.step(1.0f / 60);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finished, 1);

    DrawList list;
    // The transform only shifts by (100, 50), the middle of the 200 by 100 canvas, which is the
    // pixel read below.
    player->appendDraw(list, Affine{1, 0, 0, 1, 100, 50}, 1);
    ASSERT_EQ(list.size(), 1u);
    FontLibrary fonts(std::nullopt, std::nullopt);
    std::string error;
    auto canvas = OffscreenCanvas::create({200, 100}, fonts, {}, error);
    ASSERT_TRUE(canvas) << error;
    canvas->render(list);
    expectNear(canvas->pixel({100, 50}), kBlue, "the panel shows the last frame");

    // No world step follows before the frame is read, so play() itself has to go back and fetch
    // the first picture.
    player->play();
    EXPECT_TRUE(player->isPlaying());
    expectNear(middle(*player->frame()), kRed, "playing again starts over");
}

// A clip cut off halfway, as a copy that stopped. A container that streams keeps what came
// before the cut playable: the clip shows its red first half, then reports its end and keeps
// its last frame. An MP4 keeps its index at the end, so one cut in half has nothing to play and
// is refused with the reason.
TEST_F(GeneratedClip, ATruncatedClipPlaysWhatItHasWithoutCrashing) {
    const fs::path streamed =
        fs::temp_directory_path() / ("casebook_test_cut_" + std::to_string(::getpid()) + ".ts");
    std::string error;
    ASSERT_TRUE(writeColourClip(streamed, 64, 48, 8,
                                {kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue}, error))
        << error;
    fs::resize_file(streamed, fs::file_size(streamed) / 2);
    std::unique_ptr<VideoDecoder> decoder = FfmpegVideoDecoder::make(streamed, error);
    // On POSIX systems an open file stays readable after its name is removed. Removing it this
    // early leaves nothing behind when a later assertion ends the test.
    fs::remove(streamed);
    ASSERT_TRUE(decoder) << error;
    PixelImage frame;
    ASSERT_TRUE(decoder->advanceTo(0, frame));
    ASSERT_EQ(frame.rgba.size(), 64u * 48u * 4u);
    expectNear(middle(frame), kRed, "the first frame");
    bool ended = false;
    // Moves on by one frame time per turn. The limit of 1.5 s lies beyond even the uncut clip, so
    // a decoder that never reports its end fails the check below instead of looping forever.
    for (double t = 0.125; t <= 1.5 && !ended; t += 0.125)
        ended = !decoder->advanceTo(t, frame);
    EXPECT_TRUE(ended) << "the clip ends where the file does";
    ASSERT_EQ(frame.rgba.size(), 64u * 48u * 4u);
    expectNear(middle(frame), kRed, "the last frame it holds stays");

    const fs::path indexed =
        fs::temp_directory_path() / ("casebook_test_cut_" + std::to_string(::getpid()) + ".mp4");
    // Cuts a copy, since the other tests share clip_. Overwriting keeps a leftover file of the
    // same name from making the copy throw.
    fs::copy_file(clip_, indexed, fs::copy_options::overwrite_existing);
    fs::resize_file(indexed, fs::file_size(clip_) / 2);
    error.clear();
    EXPECT_FALSE(FfmpegVideoDecoder::make(indexed, error));
    EXPECT_NE(error.find(indexed.filename().string()), std::string::npos) << error;
    fs::remove(indexed);
}

TEST_F(GeneratedClip, AClipThatCannotOpenIsLoggedOnceAndHasNoLength) {
    const fs::path junk =
        fs::temp_directory_path() / ("casebook_test_junk_" + std::to_string(::getpid()) + ".mp4");
    std::ofstream(junk) << "not a video";
    World world;
    VideoSystem& video = world.system<VideoSystem>();
    video.setDecoderFactory(&FfmpegVideoDecoder::make);
    // The lookup keeps a reference to junk, which is declared before world and therefore outlives
    // it.
    video.setLookup([&junk](const std::string&) { return junk; });
    auto* player = world.createNode("Video")->addComponent<VideoPlayer>();
    player->setClip("Video/Junk");
    EXPECT_EQ(player->length(), 0);
    player->play();
    EXPECT_FALSE(player->isPlaying());
    // Both length() and play() need the clip, yet the failure is logged a single time.
    EXPECT_EQ(Log::count("cannot be played"), 1u);
    fs::remove(junk);

    auto* orphan = world.createNode("NoDecoder")->addComponent<VideoPlayer>();
    // This second world has no decoder factory, so a clip name alone gives length 0 and a message
    // of its own.
    World bare;
    auto* alone = bare.createNode("Video")->addComponent<VideoPlayer>();
    alone->setClip("Video/Test");
    EXPECT_EQ(alone->length(), 0);
    EXPECT_TRUE(Log::contains("no video decoder is installed"));
    EXPECT_EQ(orphan->length(), 0);  // no clip set: nothing to open, nothing logged
}

}  // namespace
}  // namespace engine
