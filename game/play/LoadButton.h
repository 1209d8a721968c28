#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Sequence.h"

namespace dialogue {
class SaveSystemMethods;
class TimedEvent;
}  // namespace dialogue

namespace game {

// Knows which stage its screen plays (set in the screen's layout), restores that stage's save
// slot when the screen opens, and restarts the stage whenever the conversation sets the
// stage's restart variable ("stage1-1" for stage 1-1) to 99.
class LoadButton : public engine::Component {
    ENGINE_COMPONENT(LoadButton)

  public:
    static engine::SingleInstance<LoadButton> instance;
    static constexpr int kRestart = 99;

    int SaveSlot = 0;
    int StageID = 0;
    int chapter = 0;
    int stage = 0;
    engine::Handle<dialogue::TimedEvent> timedEvent_;
    engine::Handle<dialogue::SaveSystemMethods> saveSystemMethods_;

    void LoadSave();
    void LoadClick(int saveSlot);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    engine::Sequence waitForLoad();
    // Deletes the slot, resets the dialogue state and clears the signal.
    void restartStage(const std::string& restartVariable);

    bool restored_ = false;
};

}  // namespace game
