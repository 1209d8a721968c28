/*
 * Tests how the service settings are read from text or a file, together with the small helpers for
 * masking secrets, retry delays, URLs and image sizes. The settings tests check the parsed values
 * and also the log, which has to name a problem by file, line and key without showing a value.
 * Because the log is shared by the process, their fixture clears it before each test. The helper
 * tests are plain tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "services/Backoff.h"
#include "services/ImageSize.h"
#include "services/Secret.h"
#include "services/ServiceSettings.h"
#include "services/Url.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/FileSizeLimit.h"

namespace services {
namespace {

using engine::test::TempFolder;

// Long enough for the parser to accept, and made of one letter so that a run of eight K is enough
// to find a leaked piece of it.
const std::string kSdkKey(86, 'K');

// Sets every advert id, one of them in quotes that the parser has to strip. The load delay, the
// consent mode and the upload interval are left out on purpose, so the test can see their
// defaults.
std::string fullFile() {
    return "# house settings\n"
           "ads.sdk_key = " +
           kSdkKey +
           "\n"
           "ads.ios.banner_id = 0123456789abcdef\n"
           "ads.ios.inter_id = 1123456789abcdef\n"
           "ads.ios.rewarded_id = 2123456789abcdef\n"
           "ads.android.banner_id = 3123456789abcdef\n"
           "ads.android.inter_id = 4123456789abcdef\n"
           "ads.android.rewarded_id = \"5123456789abcdef\"\n"
           "ads.local.fill_rate = 0.25\n"
           "ads.local.fail_first = 3\n"
           "login.graph_host = http://127.0.0.1:9\n"
           "login.access_token = token-that-must-not-show\n"
           "analytics.collector_url = https://collect.example/c?key=hidden-collector-key\n"
           "analytics.batch_size = 10\n";
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setStderrEnabled(false);
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    static bool logMentions(std::string_view text) { return engine::Log::contains(text); }
};

TEST_F(SettingsTest, ReadsEveryKeyAndKeepsDefaultsForTheRest) {
    const ServiceSettings s = ServiceSettings::parse(fullFile(), "services.conf");
    EXPECT_EQ(s.ads.sdkKey, kSdkKey);
    EXPECT_EQ(s.ads.iosBannerId, "0123456789abcdef");
    EXPECT_EQ(s.ads.androidRewardedId, "5123456789abcdef");
    EXPECT_DOUBLE_EQ(s.ads.localFillRate, 0.25);
    EXPECT_EQ(s.ads.localFailFirst, 3);
    EXPECT_DOUBLE_EQ(s.ads.localLoadDelay, 1.5);
    EXPECT_EQ(s.login.graphHost, "http://127.0.0.1:9");
    EXPECT_EQ(s.login.localConsent, "ask");
    EXPECT_EQ(s.analytics.batchSize, 10);
    EXPECT_DOUBLE_EQ(s.analytics.uploadInterval, 30);
    // A file with the complete advert setup gives no reason for a message.
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SettingsTest, NoValueEverReachesTheLog) {
    // Every value is wrong for its key, or the key is misspelt, or the line has no "=".
    const std::string file =
        "ads.sdk_key = short-secret-key\n"
        "ads.android.rewarded_id = NOT-HEX-SECRET-ID\n"
        "ads.local.fill_rate = 7\n"
        "ads.local.load_delay = soon\n"
        "login.acess_token = misspelt-secret\n"
        "a-pasted-secret-line\n"
        "login.local.consent = maybe-secret\n";
    const ServiceSettings s = ServiceSettings::parse(file, "services.conf");
    for (const char* secret : {"short-secret-key", "NOT-HEX-SECRET-ID", "misspelt-secret",
                               "a-pasted-secret-line", "maybe-secret", "soon"})
        EXPECT_FALSE(logMentions(secret)) << secret;
    EXPECT_TRUE(logMentions("services.conf:1: ads.sdk_key"));
    EXPECT_TRUE(logMentions("services.conf:3: ads.local.fill_rate"));
    EXPECT_TRUE(logMentions("services.conf:5: login.acess_token"));
    // Without an "=" the whole line may be a secret, so only its number is logged.
    EXPECT_TRUE(logMentions("services.conf:6:"));
    // A rejected value leaves the default in place.
    EXPECT_TRUE(s.ads.sdkKey.empty());
    EXPECT_DOUBLE_EQ(s.ads.localFillRate, 1.0);
    EXPECT_EQ(s.login.localConsent, "ask");
}

TEST_F(SettingsTest, MissingKeysAreNamedAndAMissingFileGivesDefaults) {
    const ServiceSettings s = ServiceSettings::fromFile("/nonexistent/services.conf");
    EXPECT_TRUE(logMentions("ads.sdk_key"));
    EXPECT_TRUE(logMentions("ads.android.rewarded_id"));
    EXPECT_TRUE(logMentions("ads.ios.banner_id"));
    EXPECT_TRUE(s.analytics.collectorUrl.empty());
    EXPECT_TRUE(s.login.graphHost.empty());
}

// The disk is full at the first start: no empty file is left to be read as settings next time.
TEST_F(SettingsTest, AMissingFileThatCannotBeWrittenWholeIsNotWrittenAtAll) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "services.txt";
    ServiceSettings settings;
    {
        // With a limit of 0 bytes the first written byte already fails. The limit ends with the
        // block, so the second fromFile below can write.
        const ::test::FileSizeLimit noRoom(0);
        settings = ServiceSettings::fromFile(file);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    // Catches a partly written helper file under another name as well.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(settings.analytics.batchSize, 50);
    EXPECT_TRUE(logMentions("寫不進服務設定檔"));
    ServiceSettings::fromFile(file);
    EXPECT_TRUE(std::filesystem::file_size(file) > 0) << "the next start with room writes it";
}

TEST_F(SettingsTest, AMissingFileIsWrittenWithEveryKeyAndReadsBackAsTheDefaults) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "services.txt";
    const ServiceSettings first = ServiceSettings::fromFile(file);
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The leading line break ties each key to the start of a line, so a mention inside a comment
    // does not count.
    for (const char* line : {"\nads.sdk_key = \n", "\nads.local.fill_rate = 1.0\n",
                             "\nlogin.local.consent = ask\n", "\nanalytics.batch_size = 50\n",
                             "\nanalytics.retry_max = 300\n", "\nmessaging.inbox_poll = 1.0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("# local login: ask (the game's consent panel), allow or deny\n"),
              std::string::npos);
    // Only the second read is judged: the blank values in the written file must pass as not set,
    // not as wrong.
    engine::Log::clear();
    const ServiceSettings again = ServiceSettings::fromFile(file);
    for (const engine::LogLine& line : engine::Log::lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    EXPECT_EQ(again.login.localConsent, first.login.localConsent);
    EXPECT_DOUBLE_EQ(again.ads.localLoadDelay, first.ads.localLoadDelay);
    EXPECT_EQ(again.ads.localVideo, "house_ad");
    EXPECT_EQ(again.analytics.batchSize, 50);
    EXPECT_DOUBLE_EQ(again.messaging.inboxPollSeconds, 1.0);
}

TEST_F(SettingsTest, OnlyAHalfDoneAdvertSetupIsAWarning) {
    ServiceSettings::parse("login.local.user_id = 7\n", "services.txt");
    // Without an SDK key the adverts are simply not in use, which is worth one Info line.
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0].level, engine::LogLevel::Info);
    engine::Log::clear();
    ServiceSettings::parse("ads.sdk_key = " + kSdkKey + "\n", "services.txt");
    // The key alone means a setup was begun, so each of the six missing ids, three for each
    // platform, gets its own warning.
    EXPECT_EQ(engine::Log::count("缺少設定"), 6u);
    for (const engine::LogLine& line : engine::Log::lines())
        EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(SettingsTest, SettingsFromTheFileNeverShowInLogOrMask) {
    ServiceSettings::parse(fullFile(), "services.conf");
    // An empty secret gives a "not set" text and a short one only the ellipsis, since four of its
    // five letters would give it away. The 16-character id shows its last four.
    EXPECT_EQ(maskSecret(""), "(未設定)");
    EXPECT_EQ(maskSecret("short"), "…");
    EXPECT_EQ(maskSecret("5123456789abcdef"), "…cdef");
    for (const char* secret : {"token-that-must-not-show", "hidden-collector-key", "KKKKKKKK"})
        EXPECT_FALSE(logMentions(secret));
}

TEST(BackoffTest, DoublesFromTwoSecondsAndStopsAtTheCap) {
    // Attempts count from 1: the delay is 2 to the power n, so attempt 6 reaches 64 and later ones
    // stay there.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 1; n <= 8; ++n)
        EXPECT_DOUBLE_EQ(backoffSeconds(n), expected[n - 1]) << n;
    EXPECT_DOUBLE_EQ(backoffSecondsCapped(3, 300), 8);
    // Attempt 9 would be 512 seconds, so the cap of 300 applies. Attempt 100000 would be too large
    // for a double and must still give the cap.
    EXPECT_DOUBLE_EQ(backoffSecondsCapped(9, 300), 300);
    EXPECT_DOUBLE_EQ(backoffSecondsCapped(100000, 300), 300);
}

TEST(UrlTest, HttpsByDefaultAndNothingElseSlipsThrough) {
    struct Case {
        std::string text;
        bool valid;
        std::string origin, path;
        bool secure;
    };
    // A missing scheme means https, the port belongs to the origin, and the query stays with the
    // path, which is "/" when absent. Refused are other schemes, an empty host, a user name, a
    // space, and a line break that could add a header line to the request.
    const std::vector<Case> cases{
        {"graph.example", true, "https://graph.example", "/", true},
        {"graph.example:8443/v2", true, "https://graph.example:8443", "/v2", true},
        {"http://127.0.0.1:8080/collect", true, "http://127.0.0.1:8080", "/collect", false},
        {"https://c.example/a?b=1", true, "https://c.example", "/a?b=1", true},
        {"ftp://c.example/", false, "", "", false},
        {"http://", false, "", "", false},
        {"http://user@host/", false, "", "", false},
        {"http://host/a b", false, "", "", false},
        {"http://host/\r\nX: y", false, "", "", false},
    };
    for (const auto& c : cases) {
        const auto url = parseUrl(c.text);
        ASSERT_EQ(url.has_value(), c.valid) << c.text;
        if (url) {
            EXPECT_EQ(url->origin, c.origin);
            EXPECT_EQ(url->path, c.path);
            EXPECT_EQ(url->secure, c.secure);
        }
    }
    // Slashes and the question mark are escaped, so the text can neither leave its segment nor
    // begin a query; dots stay as they are.
    EXPECT_EQ(encodePathSegment("12/../me?x"), "12%2F..%2Fme%3Fx");
}

TEST(ImageSizeTest, ReadsPngAndJpegHeadersAndRejectsTheRest) {
    // The width bytes 00 00 01 00 give 256 and the height bytes 00 00 00 C8 give 200.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                            std::string("\0\0\x01\x00\0\0\x00\xc8", 8);
    const auto pngSize = readImageSize(png);
    ASSERT_TRUE(pngSize);
    EXPECT_EQ(pngSize->width, 256);
    EXPECT_EQ(pngSize->height, 200);

    // SOI, an APP0 segment of 4 bytes, then SOF0 with height 48 and width 64.
    const std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x00\x30\x00\x40",
                           17);
    const auto jpegSize = readImageSize(jpeg);
    ASSERT_TRUE(jpegSize);
    // JPEG stores the height first, the reverse of PNG, so mixed-up fields would show here.
    EXPECT_EQ(jpegSize->width, 64);
    EXPECT_EQ(jpegSize->height, 48);

    EXPECT_FALSE(readImageSize("<html>not a picture</html>"));
    // Twenty bytes hold the whole PNG width but none of the height.
    EXPECT_FALSE(readImageSize(png.substr(0, 20)));
    // Twelve bytes end after the SOF0 marker and its length, before the dimensions.
    EXPECT_FALSE(readImageSize(jpeg.substr(0, 12)));
}

}  // namespace
}  // namespace services
