#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace app {

// The problems of an edited content file that was not loaded, over whatever screen shows:
// "file:line: message" a line, on a dark band at the top of the canvas; a tap on it (or the
// next clean edit) takes it away. It lives across screen changes until then.
class ProblemsPanel {
  public:
    explicit ProblemsPanel(engine::World& world) : world_(world) {}

    void show(const std::vector<std::string>& problems);
    void dismiss();
    bool showing() const { return static_cast<bool>(node_); }

    // The node's name, for scripts and tests: "ContentProblems".
    static constexpr const char* kNodeName = "ContentProblems";

  private:
    engine::World& world_;
    engine::Handle<engine::Node> node_;
};

}  // namespace app
