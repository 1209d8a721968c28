// Feeds arbitrary bytes to the layout loader as a screen layout. Includes resolve against the
// layout tests' screens, so the fuzzer can reach parts and overrides; the probe components
// give it every kind of field to fill. Whatever the bytes, loading must end in a tree or in
// problems, never in a crash, and a built tree must go live and away again cleanly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"
#include "tests/engine/layout/ProbeComponents.h"

namespace {

// Hands one already built tree to the world, the way a screen source does.
class BuiltScreen : public engine::ScreenSource {
  public:
    explicit BuiltScreen(std::unique_ptr<engine::Node> holder) : holder_(std::move(holder)) {}
    std::unique_ptr<engine::Node> build(engine::World&, const std::string&,
                                        std::string& error) override {
        if (!holder_)
            error = "already used";
        return std::move(holder_);
    }

  private:
    std::unique_ptr<engine::Node> holder_;
};

const engine::LayoutLoader& loader() {
    static const engine::LayoutLoader instance(CASEBOOK_SOURCE_DIR "/tests/engine/layout/data");
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    engine::World world;
    std::vector<std::string> problems;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto holder = loader().loadText(world, text, "fuzz.yaml", problems);
    if ((holder == nullptr) == problems.empty())
        __builtin_trap();  // a tree comes with no problems; no tree comes with at least one
    if (holder) {
        world.setScreenSource(std::make_unique<BuiltScreen>(std::move(holder)));
        if (!world.loadScreenNow("fuzz"))
            __builtin_trap();
        world.step(0.016f);
    }
    engine::testing::Probe::journal().clear();
    engine::Log::clear();
    return 0;
}
