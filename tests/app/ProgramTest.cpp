/*
 * Runs the whole program through runProgram() and judges it by its exit code and by what it leaves
 * in the test's own folder: log, settings, database, screenshots and frame times. Scripts written
 * by the tests take the player's part. Most runs happen in the test's process, one after another
 * on the same data folder where a second start matters; the SIGTERM test forks a child so that the
 * signal ends only the run. The last test needs no program and dumps the node tree of a small test
 * layout.
 */
#include "app/Program.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/TreeDump.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutScreenSource.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads these when it starts its video and audio, so they are set before a run. The 1
        // replaces a driver already named in the environment; with the dummy drivers no display or
        // sound device is needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of this test in other checkouts on the machine apart.
        folder_ = fs::temp_directory_path() / ("casebook_program_" + std::string(test->name()) +
                                               "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        // A parameterised test's name holds a slash, as in
        // "FailTheRunWithTheReasonLogged/FullDevice", so the folder can lie one level deeper and
        // its parent has to be made as well.
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Some tests run on other content, so the root goes back to the shipped folder for the
        // tests that follow.
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        fs::remove_all(folder_);
        engine::Log::setStderrEnabled(true);
    }

    // Sets no end for the run: a test that reaches the frame loop adds frames, seconds or a
    // script, or stops the run with a signal.
    Options options() const {
        Options o;
        o.dataDir = folder_ / "data";
        o.contentDir = fs::path(CASEBOOK_CONTENT_DIR);
        o.headless = true;
        return o;
    }
    // Reads the file afresh on each call, so it can be polled while a child is still writing. A
    // log that does not exist yet gives an empty text.
    std::string logFile() const {
        std::ifstream in(folder_ / "data" / "casebook.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The name is fixed, so a second script replaces the first, and failure messages can be
    // matched as "run.txt:" and the line in the script. The temporary stream closes within its
    // statement, so the program finds the whole text.
    fs::path writeScript(const std::string& text) const {
        const fs::path file = folder_ / "run.txt";
        std::ofstream(file) << text;
        return file;
    }

    fs::path folder_;
};

TEST_F(ProgramRun, AHeadlessRunWritesAFullSizeScreenshotOfTheFirstScreen) {
    Options o = options();
    o.seconds = 1;
    o.screenshot = folder_ / "first.png";
    // A file already stands at the target, so the run also has to replace it; a leftover text
    // would not load as a picture below.
    std::ofstream(*o.screenshot) << "an older picture";
    ASSERT_EQ(runProgram(o), kExitDone);
    SDL_Surface* shot = IMG_Load(o.screenshot->string().c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 1125);
    EXPECT_EQ(shot->h, 2436);
    // The title is light text on the dark sky around the middle of the screen's upper half.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    int light = 0;
    // The window is 200 rows by 925 columns, 185000 pixels; 5000 light ones are under 3 percent,
    // so the check notices a missing title but does not depend on the exact shape of the letters.
    for (int y = 700; y < 900; ++y) {
        // Rows are stepped by the pitch in bytes, which may be larger than width times 4. RGBA32
        // puts the bytes in the order red, green, blue, alpha on every machine, so x * 4 is red
        // and x * 4 + 1 is green.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 100; x < 1025; ++x)
            light += row[x * 4] > 200 && row[x * 4 + 1] > 200 ? 1 : 0;
    }
    EXPECT_GT(light, 5000);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    EXPECT_TRUE(fs::exists(folder_ / "data" / "settings.txt"));
    EXPECT_TRUE(fs::exists(folder_ / "data" / "casebook.db"));
    EXPECT_NE(logFile().find("screenshot written"), std::string::npos);
    // Written through a temporary file beside it, which is gone.
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(folder_))
        beside.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"data", "first.png"}));
}

// One target that cannot be written and the system's reason for it, which must end up in the log;
// the name becomes part of the test's name.
struct FailedShot {
    const char* name;
    const char* target;  // under the test's folder unless absolute
    const char* reason;
};

class ScreenshotFailures : public ProgramRun, public ::testing::WithParamInterface<FailedShot> {
  protected:
    fs::path target() const {
        const fs::path t(GetParam().target);
        return t.is_absolute() ? t : folder_ / t;
    }
};

TEST_P(ScreenshotFailures, FailTheRunWithTheReasonLogged) {
    Options o = options();
    o.frames = 2;
    o.screenshot = target();
    // The frames themselves ran, but a screenshot that was asked for and not written turns the
    // whole run into a failed one.
    EXPECT_EQ(runProgram(o), kExitFailed);
    const std::string log = logFile();
    EXPECT_NE(
        log.find("no screenshot: cannot write '" + target().string() + "': " + GetParam().reason),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("screenshot written"), std::string::npos);
}

// The same failure from inside a script is reported as a broken expectation of the script's first
// line, with the same reason at its end.
TEST_P(ScreenshotFailures, FailTheScriptThatAskedForThem) {
    Options o = options();
    o.script = writeScript("screenshot " + target().string() + "\n");
    EXPECT_EQ(runProgram(o), kExitFailed);
    EXPECT_NE(
        logFile().find("run.txt:1: expected a screenshot in '" + target().string() +
                       "', got cannot write '" + target().string() + "': " + GetParam().reason),
        std::string::npos)
        << logFile();
}

// The two targets fail at different steps: /dev/full can be opened but answers writes with "no
// space left", while the file in a missing folder cannot even be created.
INSTANTIATE_TEST_SUITE_P(Targets, ScreenshotFailures,
                         ::testing::Values(FailedShot{"FullDevice", "/dev/full",
                                                      "No space left on device"},
                                           FailedShot{"MissingFolder", "no/such/folder/shot.png",
                                                      "No such file or directory"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProgramRun, AFolderGivenAsTheScriptIsRefused) {
    Options o = options();
    o.script = folder_;
    // Bad input and not a failed run, as nothing was played. The reason is still in the log file,
    // so the log must be open before the script is read.
    EXPECT_EQ(runProgram(o), kExitBadInput);
    EXPECT_NE(logFile().find("the script cannot be read: '" + folder_.string() +
                             "' is a folder, not a file"),
              std::string::npos)
        << logFile();
}

TEST_F(ProgramRun, AScriptPassesFailsOrIsRefused) {
    Options o = options();
    // Paths in scripts are given in full here, so the picture lands in the test's folder whatever
    // the working directory is.
    o.script = writeScript(
        "expect-screen 000_MainScene\n"
        "expect-text Canvas/TitleBand/Title 菜鳥調查員事件簿\n"
        "wait 0.25\n"
        "screenshot " +
        (folder_ / "scripted.png").string() + "\n");
    EXPECT_EQ(runProgram(o), kExitDone);
    EXPECT_TRUE(fs::exists(folder_ / "scripted.png"));

    o.script = writeScript("expect-active Canvas/TitleBand/Title\nexpect-screen 000_LevelScene\n");
    EXPECT_EQ(runProgram(o), kExitFailed);
    EXPECT_NE(logFile().find("run.txt:2: expected screen '000_LevelScene', got '000_MainScene'"),
              std::string::npos);

    // A script that cannot be understood counts as bad input, unlike one whose expectation fails;
    // a missing script file is treated the same way below.
    o.script = writeScript("tap\n");
    EXPECT_EQ(runProgram(o), kExitBadInput);
    EXPECT_NE(logFile().find("run.txt:1: tap needs 1 argument"), std::string::npos);
    o.script = folder_ / "missing.txt";
    EXPECT_EQ(runProgram(o), kExitBadInput);
}

// The frame log's lines after its header, each split into its five numbers.
std::vector<std::vector<double>> frameLines(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "# frame step draw present total (ms)");
    std::vector<std::vector<double>> lines;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> numbers;
        // Reading stops at the first thing that is not a number, so a damaged line comes out short
        // and the count of five below reports it.
        for (double n = 0; fields >> n;)
            numbers.push_back(n);
        EXPECT_EQ(numbers.size(), 5u) << line;
        lines.push_back(numbers);
    }
    return lines;
}

TEST_F(ProgramRun, AHeadlessRunWithAFrameLogDrawsEachFrame) {
    Options o = options();
    o.frames = 3;
    o.frameLog = folder_ / "frames.txt";
    ASSERT_EQ(runProgram(o), kExitDone) << logFile();
    const auto lines = frameLines(*o.frameLog);
    ASSERT_EQ(lines.size(), 3u);
    // The columns are frame, step, draw, present and total, so index 2 is the drawing time and
    // index 3 the presenting time.
    EXPECT_GT(lines[0][2], 0) << "the first frame's pictures and texts were drawn";
    EXPECT_EQ(lines[0][3], 0) << "nothing is presented headless";

    // A frame log that cannot be opened is refused as bad input, whereas a screenshot that cannot
    // be written fails the run.
    o.frameLog = folder_ / "no-folder" / "frames.txt";
    EXPECT_EQ(runProgram(o), kExitBadInput);
}

TEST_F(ProgramRun, AScriptTapsAButtonOfALayoutAndSeesWhatChanged) {
    Options o = options();
    // Uses the tests' own small content, so changes to the game's screens do not touch this test.
    o.contentDir = fs::path(CASEBOOK_TEST_DATA_DIR) / "content";
    o.script = fs::path(CASEBOOK_TEST_DATA_DIR) / "tap.txt";
    EXPECT_EQ(runProgram(o), kExitDone) << logFile();

    // Expects the title from before the tap on purpose: the failure message then proves that the
    // tap changed the text from 歡迎 to 開始了.
    o.script = writeScript("tap Canvas/Button_Start\nexpect-text Canvas/Title 歡迎\n");
    EXPECT_EQ(runProgram(o), kExitFailed);
    EXPECT_NE(logFile().find("run.txt:2: expected text '歡迎' at 'Canvas/Title', got '開始了'"),
              std::string::npos);
}

TEST_F(ProgramRun, AMissingContentFolderIsABadCommandLine) {
    Options o = options();
    o.contentDir = folder_ / "no-content";
    EXPECT_EQ(runProgram(o), kExitBadInput);
}

TEST_F(ProgramRun, ANormalStartLogsNoWarningsAndWritesBothSettingsFiles) {
    Options o = options();
    o.frames = 3;
    // The first start finds no data folder and writes the files, the second reads what the first
    // wrote; neither may log a warning.
    for (int start = 1; start <= 2; ++start) {
        ASSERT_EQ(runProgram(o), kExitDone);
        std::istringstream lines(logFile());
        std::string line;
        while (std::getline(lines, line))
            EXPECT_EQ(line.find("[warning]"), std::string::npos)
                << "start " << start << ": " << line;
    }
    EXPECT_TRUE(fs::exists(folder_ / "data" / "settings.txt"));
    EXPECT_TRUE(fs::exists(folder_ / "data" / "services.txt"));
}

// Runs `o` in a child process until it is in its frame loop, sends SIGTERM and returns how the
// child ended.
int endedBySigterm(const Options& o, const std::function<std::string()>& log) {
    // The child leaves through _exit, so it runs neither the remaining tests nor the exit handlers
    // it inherited from the test program.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(runProgram(o));
    // The game is in its frame loop once the services have started.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The caller must remove an older log first, or its line would end this wait before the child
    // is ready. If the line does not come within 30 seconds the signal is sent anyway, and the
    // checks on the log then fail.
    while (log().find("分析服務已啟動") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(child, SIGTERM);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, which leaves room to check the
    // deadline; it is the same deadline as for the start, not a new one.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the run did not end after SIGTERM";
            // In a wait status, -1 has its low seven bits set, which WIFEXITED does not take for a
            // normal exit, so the caller's ASSERT fails too.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

TEST_F(ProgramRun, SigtermEndsTheRunLikeANormalEndWithItsLastLineLogged) {
    Options headless = options();
    headless.seconds = 1e6;  // virtual time: only the signal ends it
    Options scripted = options();
    scripted.script = writeScript("wait 1000000\nexpect-screen 000_MainScene\n");
    struct Run {
        const Options& options;
        int exitCode;  // a script cut short has not held its expectations
    };
    for (const Run& run : {Run{headless, kExitDone}, Run{scripted, kExitFailed}}) {
        // Removed before each run, because the helper waits for a line that the run before has
        // already logged.
        fs::remove(folder_ / "data" / "casebook.log");
        const int status = endedBySigterm(run.options, [this] { return logFile(); });
        // A program that did not handle the signal would be killed by it and have no exit code to
        // compare.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending";
        EXPECT_EQ(WEXITSTATUS(status), run.exitCode);
        const std::string log = logFile();
        EXPECT_NE(log.find("stopped by SIGTERM; closing down"), std::string::npos) << log;
        EXPECT_TRUE(log.ends_with("[info] casebook ended\n")) << log;
        // SQLite deletes its write-ahead file when the last connection closes properly, so a file
        // left here would mean the database was still open at the end.
        EXPECT_FALSE(fs::exists(folder_ / "data" / "casebook.db-wal")) << "the database was closed";
    }
    // The log now holds the scripted run, the second of the two.
    EXPECT_NE(logFile().find("run.txt:1: expected the run to go on, got a stop signal"),
              std::string::npos);
}

// The local login as a player meets it: the main screen's 帳號 button, the consent question of
// the default login.local.consent=ask, the profile name and picture, logout.
class LoginRun : public ProgramRun {
  protected:
    // The base goes first, since it empties and makes the folder that the files below are written
    // to.
    void SetUp() override {
        ProgramRun::SetUp();
        fs::create_directories(folder_ / "data");
        // A plain red square stands for the player's picture, so that one pixel of a later
        // screenshot is enough to recognise it.
        SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, 220, 40, 40, 255));
        ASSERT_EQ(IMG_SavePNG(face, (folder_ / "face.png").c_str()), 0);
        SDL_FreeSurface(face);
        std::ofstream(folder_ / "data" / "services.txt") << "login.local.user_id = 10001\n"
                                                            "login.local.user_name = 林小雨\n"
                                                            "login.local.picture = "
                                                         << (folder_ / "face.png").string() << "\n";
    }
    // Each call is a complete start and end of the program on the same data folder, so a login
    // kept by one call is found by the next.
    int play(const std::string& script) {
        Options o = options();
        o.script = writeScript(script);
        return runProgram(o);
    }
    bool sessionKept() const { return fs::exists(folder_ / "data" / "login-session"); }
};

TEST_F(LoginRun, ThePlayerLogsInWithConsentSeesTheProfileAndLogsOut) {
    const fs::path shot = folder_ / "profile.png";
    ASSERT_EQ(play("wait 0.2\n"
                   "tap Canvas/Button_Profile\n"
                   "expect-visible ProfileCanvas/Panel\n"
                   "expect-text ProfileCanvas/Panel/Card/Name 尚未登入\n"
                   "tap ProfileCanvas/Panel/Card/Login\n"
                   "frames 2\n"
                   "expect-visible ProfileCanvas/Panel/Consent\n"
                   "tap ProfileCanvas/Panel/Consent/Card/Right\n"
                   "wait 0.3\n"
                   "expect-hidden ProfileCanvas/Panel/Consent\n"
                   "expect-text ProfileCanvas/Panel/Card/Name 林小雨\n"
                   "expect-active ProfileCanvas/Panel/Card/Logout\n"
                   "expect-inactive ProfileCanvas/Panel/Card/Login\n"
                   "screenshot " +
                   shot.string() + "\n"),
              kExitDone)
        << logFile();
    // The session file outlasts the run that logged in; the second run below depends on it.
    EXPECT_TRUE(sessionKept());
    // The downloaded picture (plain red) fills the frame under the title.
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 966, column 562: 562 is the middle of a screen 1125 wide, and each pixel takes 4 bytes
    // after the row's offset in bytes.
    const auto* centre = static_cast<const Uint8*>(rgba->pixels) + 966 * rgba->pitch + 562 * 4;
    // The picture's red is 220 and its green 40; the limits of 200 and 80 leave room for scaling
    // and smoothing.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 80);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // The next start fetches the profile of the player still logged in, without a press; the
    // back key then closes the panel and nothing else.
    ASSERT_EQ(play("wait 0.3\n"
                   "tap Canvas/Button_Profile\n"
                   "expect-text ProfileCanvas/Panel/Card/Name 林小雨\n"
                   "tap ProfileCanvas/Panel/Card/Logout\n"
                   "expect-text ProfileCanvas/Panel/Card/Name 尚未登入\n"
                   "expect-active ProfileCanvas/Panel/Card/Login\n"
                   "back\n"
                   "expect-hidden ProfileCanvas/Panel\n"
                   "expect-inactive Canvas/Panel_Exit\n"),
              kExitDone)
        << logFile();
    // Logging out deletes the kept session, so a further start would not be logged in.
    EXPECT_FALSE(sessionKept());
}

TEST_F(LoginRun, DecliningTheConsentIsACancelledLogin) {
    // The left button declines, the right one in the test above accepts. The expect-no-log line
    // makes sure that the cancelling came from this answer and not from a missing consent panel,
    // which would also end without a login.
    ASSERT_EQ(play("wait 0.2\n"
                   "tap Canvas/Button_Profile\n"
                   "tap ProfileCanvas/Panel/Card/Login\n"
                   "frames 2\n"
                   "tap ProfileCanvas/Panel/Consent/Card/Left\n"
                   "wait 0.3\n"
                   "expect-text ProfileCanvas/Panel/Card/Name 尚未登入\n"
                   "expect-text ProfileCanvas/Panel/Card/Status 已取消登入。\n"
                   "expect-log User cancelled login\n"
                   "expect-no-log 沒有登入同意畫面\n"),
              kExitDone)
        << logFile();
    EXPECT_FALSE(sessionKept());
    // Leaving the screen while the question waits declines it: the login is not left hanging.
    ASSERT_EQ(play("wait 0.2\n"
                   "tap Canvas/Button_Profile\n"
                   "tap ProfileCanvas/Panel/Card/Login\n"
                   "frames 2\n"
                   "expect-visible ProfileCanvas/Panel/Consent\n"
                   "load 000_LevelScene\n"
                   "wait 0.3\n"
                   "expect-log User cancelled login\n"),
              kExitDone)
        << logFile();
    EXPECT_FALSE(sessionKept());
}

TEST_F(ProgramRun, ADamagedSettingsFileStillStarts) {
    fs::create_directories(folder_ / "data");
    // The length is given because the text starts with a zero byte: built from the literal alone,
    // the string would be empty and the file not damaged.
    std::ofstream(folder_ / "data" / "settings.txt", std::ios::binary) << std::string("\0\1\2", 3);
    Options o = options();
    o.frames = 3;
    EXPECT_EQ(runProgram(o), kExitDone);
    EXPECT_NE(logFile().find("is damaged (not text); the defaults are used"), std::string::npos);
}

TEST_F(ProgramRun, PathsFromOutsideReachTheLogEscaped) {
    // A right-to-left override and bytes that are not UTF-8, in the data folder's name and in
    // the font the settings name.
    const std::string bidi = "\xe2\x80\xae", invalid = "\xff";
    Options o = options();
    o.dataDir = folder_ / ("data" + bidi + "txt" + invalid);
    o.frames = 3;
    fs::create_directories(*o.dataDir);
    std::ofstream(*o.dataDir / "settings.txt", std::ios::binary)
        << "font = /no/such" + bidi + "font\xfe.ttf\n";
    ASSERT_EQ(runProgram(o), kExitDone);
    // Read here directly, because logFile() looks in the folder named "data" and this run used
    // another one.
    std::ifstream in(*o.dataDir / "casebook.log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The doubled backslashes stand for single ones in the log: the escaped form is plain text
    // there.
    EXPECT_NE(log.find("data in '" + (folder_ / "data\\u202etxt\\xff").string() + "'"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("the font file '/no/such\\u202efont\\xfe.ttf' from the settings"),
              std::string::npos)
        << log;
    // The escaped forms being present is not enough; the raw bytes must not appear anywhere else
    // in the log either.
    for (const std::string& raw : {bidi, invalid, std::string("\xfe")})
        EXPECT_EQ(log.find(raw), std::string::npos) << "a raw byte reached the log:\n" << log;
}

TEST(TreeDump, ListsEveryNodeWithItsStateAndComponents) {
    engine::World world;
    world.setScreenSource(
        std::make_unique<engine::LayoutScreenSource>(fs::path(CASEBOOK_TEST_DATA_DIR) / "content"));
    ASSERT_TRUE(world.loadScreenNow("000_MainScene"));
    // Switched off so that the dump has a node in each state; the node must still be listed.
    world.findByPath("Canvas/Title")->setActive(false);
    // One line for each node, parents before their children: path, state and component names,
    // parted by tabs, with commas between several components.
    EXPECT_EQ(describeTree(world),
              "Canvas\tactive\tCanvas\n"
              "Canvas/Title\tinactive\tText\n"
              "Canvas/Sound\tactive\tAudioSource\n"
              "Canvas/Button_Start\tactive\tImage, Button\n");
    // A screen that cannot be loaded from this content is reported by the return value.
    EXPECT_FALSE(world.loadScreenNow("000_LevelScene"));
}

}  // namespace
}  // namespace app
