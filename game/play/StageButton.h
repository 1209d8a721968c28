#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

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

    void LoadStageProof();

  protected:
    void onStart() override;

  private:
    void apply(const StageButtonLook& look);
    void bindAction(const StageButtonLook& look);
};

}  // namespace game
