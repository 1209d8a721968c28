#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/harness/Harness.h"

namespace app {

// What a script needs of the program besides the harness.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // Writes what the screen shows now as a PNG of the full canvas.
    virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
};

struct ScriptOutcome {
    bool ok = true;
    std::string failure;  // "name:line: expected ..., got ..."
};

// Plays a parsed script through the harness, the same calls the engine's tests use: virtual
// time in whole frames, taps through hit-testing. Sounds are read from the null backend the
// run plays into, each as it plays; preferences from the store in use. From its start the runner
// keeps the log lines written, so expect-no-log can look at what came after a mark.
class ScriptRunner {
  public:
    ScriptRunner(engine::Harness& harness, ScriptHost& host, engine::NullAudioBackend& sounds);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands in order and stops at the first that fails.
    ScriptOutcome run(const Script& script);

  private:
    // What went wrong, or nothing.
    std::optional<std::string> act(const ScriptCommand& command);
    bool runFrames(long count);
    bool waitSeconds(double seconds);
    std::optional<std::string> expect(const ScriptCommand& command);
    std::optional<std::string> load(const std::string& screen);
    std::optional<std::string> setPref(const std::string& key, const engine::Value& value) const;
    std::optional<std::string> call(const ScriptCommand& command) const;
    std::optional<std::string> clear(const std::string& path);
    void mark();
    std::optional<std::string> expectText(const std::string& path, const std::string& text) const;
    std::optional<std::string> expectPref(const std::string& key, const std::string& value) const;
    std::optional<std::string> expectNoPref(const std::string& key) const;
    std::optional<std::string> expectSight(const std::string& path, bool wantVisible) const;
    std::optional<std::string> expectReach(const std::string& path, bool wantOperable) const;
    const engine::Node* tapTakerOver(const engine::Node& node) const;
    std::optional<std::string> expectSound(const std::string& clip);
    std::optional<std::string> expectNoSound(const std::string& clip) const;
    std::optional<std::string> expectNoLog(const std::string& text) const;

    engine::Harness& harness_;
    ScriptHost& host_;
    // What the run heard of one clip (heard: played with some volume, listener not muted).
    struct ClipHeard {
        std::size_t untaken = 0;  // heard plays no expect-sound has taken yet
        std::size_t sinceMark = 0;
        bool silenced = false;  // played at least once without being heard
    };
    void heard(const engine::PlayRecord& play);

    engine::NullAudioBackend& sounds_;
    std::map<std::string, ClipHeard, std::less<>> clipsHeard_;
    bool anySound_ = false;
    int logSink_ = 0;
    std::vector<std::string> logSinceMark_;  // every line once marked
    bool marked_ = false;
};

}  // namespace app
