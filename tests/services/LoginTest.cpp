/*
 * Exercises the login services in two parts: a graph client that talks HTTP to a server on this
 * machine, and a local login driven by settings. Answers come back through callbacks that are
 * delivered as the tests step the engine's world, so frames are stepped between a request and its
 * checks. The HTTP tests compare what the server recorded with what the client handed back. The
 * local tests keep the session in a temporary folder, where a second login object can find it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "services/HttpGraphClient.h"
#include "services/LocalGraphClient.h"
#include "services/LocalSocialLogin.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/services/ServiceTestSupport.h"

namespace services {
namespace {

using engine::test::TempFolder;
using test::LocalServer;
using test::stepUntil;

// Searched for in the log after requests, so it must be text that nothing else logs.
const std::string kToken = "EAAG-secret-access-token-1234";

// Builds just the start of a PNG: the signature, the length (13) and name of the IHDR chunk, then
// width and height as big-endian 32-bit numbers. A width of 200 becomes the bytes 00 00 00 C8. The
// length 16 is passed because the literal contains zero bytes, where it would otherwise end.
std::string pngOf(int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((v >> shift) & 0xFF);
    }
    return png + std::string(13, '\0');
}

// A graph host on 127.0.0.1 that answers like the real one, or badly on request.
class GraphServer {
  public:
    // The handlers run on the server's threads while the test reads and sets the same fields from
    // its own, so both sides take mutex_. They are registered before the server starts to listen.
    GraphServer() {
        local_.server().Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            authorization_ = req.get_header_value("Authorization");
            target_ = req.target;
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        local_.server().Get(
            R"(/(.+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex_);
                // Recorded before the id is checked, so a request answered with 404 can be
                // inspected too.
                pictureTarget_ = req.target;
                pictureAuthorization_ = req.get_header_value("Authorization");
                if (req.matches[1] != "10001" || req.get_param_value("type") != "large") {
                    res.status = 404;
                    return;
                }
                res.set_content(pngOf(200, 150), "image/png");
            });
        local_.start();
    }

    // Sets the reply to /me from now on; it stays in force until the next call.
    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::string host() const { return local_.origin(); }
    std::string authorization() {
        std::lock_guard lock(mutex_);
        return authorization_;
    }
    std::string target() {
        std::lock_guard lock(mutex_);
        return target_;
    }
    std::string pictureTarget() {
        std::lock_guard lock(mutex_);
        return pictureTarget_;
    }
    std::string pictureAuthorization() {
        std::lock_guard lock(mutex_);
        return pictureAuthorization_;
    }

  private:
    LocalServer local_;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = R"({"id":"10001","name":"林小雨","email":"rain@example.com"})";
    std::string authorization_, target_, pictureTarget_, pictureAuthorization_;
};

class HttpGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared by the whole process, so lines of earlier tests must go before this
        // one searches it.
        engine::Log::clear();
        engine::Log::setStderrEnabled(false);
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // Makes the asynchronous get look synchronous: the callback fills result while stepUntil steps
    // the world. With no answer within its ten seconds the expectation fails, and the caller gets
    // an error text instead of an empty optional.
    GraphResult fetch(const std::string& path) {
        std::optional<GraphResult> result;
        client_.get(path, kToken, [&](const GraphResult& r) { result = r; });
        EXPECT_TRUE(stepUntil(world_, [&] { return result.has_value(); }));
        return result.value_or(GraphResult{"no answer", {}});
    }

    // The client is built from the two members above it, so it must be declared after them; it is
    // also destroyed before them.
    GraphServer server_;
    engine::World world_;
    HttpGraphClient client_{pumpOf(world_), server_.host()};
};

TEST_F(HttpGraphTest, FetchesTheProfileWithTheTokenInTheHeaderOnly) {
    const GraphResult result = fetch("/me?fields=id,name,email");
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.fields.at("id"), "10001");
    EXPECT_EQ(result.fields.at("name"), "林小雨");
    EXPECT_EQ(result.fields.at("email"), "rain@example.com");
    EXPECT_EQ(server_.authorization(), "Bearer " + kToken);
    // The whole target is compared, so a token added to the query would fail here.
    EXPECT_EQ(server_.target(), "/me?fields=id,name,email");
    EXPECT_FALSE(engine::Log::contains(kToken));
}

TEST_F(HttpGraphTest, ErrorRepliesAndMalformedBodiesBecomeErrorTexts) {
    struct Case {
        int status;
        std::string body;
        std::string error;  // a fragment of the expected error; empty: success
        std::map<std::string, std::string> fields;
    };
    // A failed status keeps its number and adds the message of a JSON error body; an HTML body
    // adds nothing that is checked. The \n in the 401 message is a real line break once the JSON
    // is decoded, and must come back as a backslash and an n, so the text stays on one line. With
    // status 200, a cut-off object, an array and an empty body all count as invalid JSON. In the
    // last case the number 42 becomes the text "42" and the nested picture object is left out.
    const std::vector<Case> cases{
        {400,
         R"({"error":{"message":"Invalid OAuth access token.","code":190}})",
         "HTTP 400 Invalid OAuth access token.",
         {}},
        {500, "<html>oops</html>", "HTTP 500", {}},
        {401, R"({"error":{"message":"line\nforged"}})", "line\\nforged", {}},
        {200, "{\"id\": \"1\", \"name\": ", "不是有效的 JSON", {}},
        {200, "[1, 2, 3]", "不是有效的 JSON", {}},
        {200, "", "不是有效的 JSON", {}},
        {200,
         R"({"id": 42, "name": "數字 id", "picture": {"data": {}}})",
         "",
         {{"id", "42"}, {"name", "數字 id"}}},
    };
    for (const auto& c : cases) {
        server_.answer(c.status, c.body);
        const GraphResult result = fetch("/me?fields=id,name,email");
        if (c.error.empty()) {
            EXPECT_TRUE(result.error.empty()) << result.error;
            EXPECT_EQ(result.fields, c.fields);
        } else {
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
            EXPECT_TRUE(result.fields.empty());
        }
    }
}

TEST_F(HttpGraphTest, DownloadsThePictureWithoutTheToken) {
    std::optional<PictureResult> picture;
    client_.getPicture("10001", [&](const PictureResult& r) { picture = r; });
    ASSERT_TRUE(stepUntil(world_, [&] { return picture.has_value(); }));
    EXPECT_TRUE(picture->error.empty()) << picture->error;
    // The sizes that pngOf wrote into the header, so the client must have read them from the
    // bytes.
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->height, 150);
    EXPECT_EQ(server_.pictureTarget(), "/10001/picture?type=large");
    EXPECT_TRUE(server_.pictureAuthorization().empty());

    // An id from outside cannot reach another path.
    picture.reset();
    client_.getPicture("../me", [&](const PictureResult& r) { picture = r; });
    ASSERT_TRUE(stepUntil(world_, [&] { return picture.has_value(); }));
    EXPECT_NE(picture->error.find("HTTP 404"), std::string::npos);
    // The slash inside the id travels as %2F, so the id stays a single path segment in front of
    // /picture. The request therefore reaches the picture handler, which refuses the unknown id,
    // and not /me.
    EXPECT_EQ(server_.pictureTarget(), "/..%2Fme/picture?type=large");
}

TEST(HttpGraphOffline, AnAbsentHostIsAnErrorNotAHang) {
    engine::Log::setStderrEnabled(false);
    int port = 0;
    {
        // The probe takes a free port and lets go of it at the end of the block, which leaves an
        // address where this test has nothing listening.
        LocalServer probe;
        port = probe.port();
    }
    engine::World world;
    HttpGraphClient client(pumpOf(world), "http://127.0.0.1:" + std::to_string(port));
    std::optional<GraphResult> result;
    client.get("/me?fields=id", kToken, [&](const GraphResult& r) { result = r; });
    ASSERT_TRUE(stepUntil(world, [&] { return result.has_value(); }));
    EXPECT_NE(result->error.find("無法連線"), std::string::npos);
    EXPECT_FALSE(engine::Log::contains(kToken));
    engine::Log::setStderrEnabled(true);
}

class LocalLoginTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // Builds a login as the game would at its start, with the given consent mode, and steps one
    // frame so that init can finish. The session path is the same on each call, so a later login
    // finds what an earlier one saved. graph_ is replaced each time, so let go of the earlier
    // login first.
    std::unique_ptr<LocalSocialLogin> start(const std::string& consent) {
        settings_.localUserId = "10001";
        settings_.localUserName = "林小雨";
        settings_.localConsent = consent;
        graph_ = std::make_unique<LocalGraphClient>(pumpOf(world_), settings_);
        auto login = std::make_unique<LocalSocialLogin>(pumpOf(world_), settings_, *graph_,
                                                        folder_ / "login-session");
        // The flag is false when the game gets covered and true when it shows again, so one login
        // leaves {false, true} in hides_.
        login->init([] {}, [this](bool shown) { hides_.push_back(shown); });
        world_.step(test::kFrame);
        return login;
    }

    // Returns the result, or null both when no answer came and when the answer itself was null;
    // answered_ tells the two apart. The pointer leads to result_, which the next login
    // overwrites.
    const LoginResult* logIn(LocalSocialLogin& login) {
        answered_ = false;
        login.logInWithReadPermissions({"public_profile", "email"}, [this](const LoginResult* r) {
            answered_ = true;
            hasResult_ = r != nullptr;
            if (r)
                result_ = *r;
        });
        // 0.2 seconds are 12 frames of 1/60 second, all the time a login without a panel gets to
        // answer.
        test::stepSeconds(world_, 0.2);
        return answered_ && hasResult_ ? &result_ : nullptr;
    }

    TempFolder folder_;
    engine::World world_;
    LoginSettings settings_;
    std::unique_ptr<LocalGraphClient> graph_;
    std::vector<bool> hides_;
    LoginResult result_;
    bool answered_ = false;
    bool hasResult_ = false;
};

TEST_F(LocalLoginTest, ConsentLogsInCoversTheGameMeanwhileAndSurvivesARestart) {
    {
        auto login = start("allow");
        EXPECT_FALSE(login->isLoggedIn());
        const LoginResult* result = logIn(*login);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->cancelled);
        EXPECT_TRUE(login->isLoggedIn());
        EXPECT_EQ(hides_, (std::vector<bool>{false, true}));
        // Private like the push token, whatever the umask.
        const auto perms = std::filesystem::status(folder_ / "login-session").permissions();
        EXPECT_EQ(perms, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // The first login object is gone, so only the session file can make this one logged in.
    auto again = start("allow");
    EXPECT_TRUE(again->isLoggedIn());
    std::optional<GraphResult> profile;
    again->graphRequest("/me?fields=id,name,email", [&](const GraphResult& r) { profile = r; });
    test::stepSeconds(world_, 0.1);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->fields.at("id"), "10001");
    EXPECT_EQ(profile->fields.at("name"), "林小雨");
    EXPECT_FALSE(profile->fields.contains("email"));  // none configured
    again->logOut();
    EXPECT_FALSE(again->isLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "login-session"));
}

TEST_F(LocalLoginTest, DeclinedConsentIsACancelledLogin) {
    auto login = start("deny");
    const LoginResult* result = logIn(*login);
    // Declining still delivers a result, marked as cancelled; a null result is how a failed login
    // is reported.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(login->isLoggedIn());
}

TEST_F(LocalLoginTest, TheConsentPanelDecides) {
    // Stands in for the panel: it keeps the answer function instead of calling it, so the test
    // decides when the player answers. It is declared before the login, which therefore never
    // outlives it.
    struct Panel : ConsentPrompt {
        void ask(const std::vector<std::string>& permissions,
                 std::function<void(bool)> answer) override {
            asked = permissions;
            pending = std::move(answer);
        }
        std::vector<std::string> asked;
        std::function<void(bool)> pending;
    } panel;
    auto login = start("ask");
    login->setConsentPrompt(&panel);
    login->logInWithReadPermissions({"public_profile", "email"}, [&](const LoginResult* r) {
        result_ = *r;
        answered_ = true;
    });
    // 60 frames pass with the panel open, and the login must neither give up nor decide for
    // itself.
    test::stepSeconds(world_, 1);
    EXPECT_FALSE(answered_) << "waits for the player";
    EXPECT_EQ(panel.asked, (std::vector<std::string>{"public_profile", "email"}));
    panel.pending(true);
    // The login's callback gets a few more frames to arrive after the panel has answered.
    test::stepSeconds(world_, 0.1);
    EXPECT_TRUE(answered_);
    EXPECT_TRUE(login->isLoggedIn());
}

// A default install has no settings file: it signs in with its own offline account.
TEST_F(LocalLoginTest, ADefaultInstallSignsInWithItsOwnAccount) {
    const LoginSettings defaults = ServiceSettings{}.login;
    settings_ = defaults;
    // The default is "ask", which would wait for a panel that this test does not have.
    settings_.localConsent = "allow";
    LocalGraphClient graph(pumpOf(world_), settings_);
    LocalSocialLogin login(pumpOf(world_), settings_, graph, folder_ / "default-session");
    login.init([] {}, [](bool) {});
    world_.step(test::kFrame);
    ASSERT_NE(logIn(login), nullptr);
    EXPECT_TRUE(login.isLoggedIn());
    // A login without a user id fails, as the next test shows, so the defaults have to bring one.
    EXPECT_FALSE(defaults.localUserId.empty());
    EXPECT_FALSE(defaults.localUserName.empty());
}

TEST_F(LocalLoginTest, NoProfileOrADamagedSessionFileMeansNoLogin) {
    // Written before start, because the session file has to be there when the login is created and
    // initialised.
    std::ofstream(folder_ / "login-session") << "garbage\n";
    auto login = start("allow");
    EXPECT_FALSE(login->isLoggedIn());
    // The graph and the login below are built after this change, from settings without a user id.
    // Such a login has to answer with null rather than stay silent, which is why answered_ is
    // checked as well.
    settings_.localUserId.clear();
    LocalGraphClient graph(pumpOf(world_), settings_);
    LocalSocialLogin unnamed(pumpOf(world_), settings_, graph, folder_ / "other-session");
    unnamed.init([] {}, [](bool) {});
    world_.step(test::kFrame);
    EXPECT_EQ(logIn(unnamed), nullptr);
    EXPECT_TRUE(answered_);
}

}  // namespace
}  // namespace services
