#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Sequence.h"

namespace dialogue {
class SaveSystemMethods;
class TimedEvent;
}  // namespace dialogue

namespace game {

// Saves the running stage's conversation state into the stage's save slot, one frame after it
// is asked. A save still pending when the screen unloads runs then, before the screen goes, so
// leaving a stage in the same frame that asked for its save still keeps the slot. So does one
// pending when the app goes to the background.
class SaveButton : public engine::Component {
    ENGINE_COMPONENT(SaveButton)

  public:
    static engine::SingleInstance<SaveButton> instance;

    int SaveSlot = 0;
    engine::Handle<dialogue::TimedEvent> timedEvent_;
    engine::Handle<dialogue::SaveSystemMethods> saveSystemMethods_;
    // The choice text that goes with the pending save; empty when none was given.
    std::optional<std::string> this_con;

    void SaveGame(std::optional<std::string> con = std::nullopt);
    void SaveGameWithChoice(const std::string& con) { SaveGame(con); }
    void SaveClick(int saveSlot);

    // Save requests not yet carried out.
    int pendingSaves() const { return pending_; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Sequence waitForSave();
    void runPendingSave();
    void runAllPendingSaves();

    int pending_ = 0;
    engine::Subscription unloading_;
    engine::Subscription away_;
};

}  // namespace game
