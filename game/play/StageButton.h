#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace dialogue {
class TimedEvent;
}

namespace game {

struct StageButtonLook;

// One button of the stage list: a stage of a chapter, or (StageNum 99) the chapter's
// evidence book. When it starts it takes its look and its action from the stored progress.
class StageButton : public engine::Component {
    ENGINE_COMPONENT(StageButton)

  public:
    bool isPresentation = false;
    int StageID = 0;
    int Chapter = 0;
    int StageNum = 0;
    // The catalogue price of the stage, filled when the button starts.
    int Tickets = 0;
    engine::Handle<engine::Text> stageText;
    engine::Handle<engine::Image> Image_Lock;
    engine::Handle<engine::Node> Image_Red;
    engine::Handle<engine::Node> Image_NoteTip;
    engine::Handle<engine::Node> Image_Presentation;
    // The timed event on the button's own object; deleting a stage's record is its action,
    // set in the layout.
    engine::Handle<dialogue::TimedEvent> timedEvent_;

    void LoadStageProof();
    // Deletes the stage's record a second later, through the button's timed event.
    void DeleteGame();
    void SaveClick(int saveSlot);

    static constexpr float kDeleteDelay = 1;

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    engine::Sequence waitForSave();
    void apply(const StageButtonLook& look);
    void bindAction(const StageButtonLook& look);
};

}  // namespace game
