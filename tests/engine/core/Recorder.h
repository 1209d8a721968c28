#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine::testing {

// Writes every hook it receives into a shared journal, so tests assert order, not assume it.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
  public:
    static std::vector<std::string>& journal();

    std::string label;
    Handle<Node> target;  // a reference a clone must remap
    int number = 0;
    std::function<void(Recorder&)> onCreateDo;
    std::function<void(Recorder&)> onStartDo;
    std::function<void(Recorder&)> onUpdateDo;

  protected:
    void onCreate() override;
    void onEnable() override { note("enable"); }
    void onStart() override;
    void onUpdate(const FrameTime&) override;
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const std::string& hook) { journal().push_back(label + ":" + hook); }
};

}  // namespace engine::testing
