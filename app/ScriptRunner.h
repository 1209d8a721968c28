#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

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
// run plays into; preferences from the store in use.
class ScriptRunner {
  public:
    ScriptRunner(engine::Harness& harness, ScriptHost& host, const engine::NullAudioBackend& sounds)
        : harness_(harness), host_(host), sounds_(sounds) {}

    // Runs the commands in order and stops at the first that fails.
    ScriptOutcome run(const Script& script);

  private:
    // What went wrong, or nothing.
    std::optional<std::string> runCommand(const ScriptCommand& command);
    std::optional<std::string> expectText(const std::string& path, const std::string& text) const;
    std::optional<std::string> expectPref(const std::string& key, const std::string& value) const;
    std::optional<std::string> expectSound(const std::string& clip);

    engine::Harness& harness_;
    ScriptHost& host_;
    const engine::NullAudioBackend& sounds_;
    std::set<std::size_t> soundsMatched_;  // each expect-sound takes one play
};

}  // namespace app
