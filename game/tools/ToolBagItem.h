#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace game {

// One slot of the tool bag, the same view on the tool screen and in a stage's drawer. BagID
// is its number and its child index in the slot container.
//
// The slot sets itself up in its first frame, once every component of the screen has
// started: by then the tool screen has set the game timing to None, and in a stage the
// in-stage controller has set it to Talking. The timing read then decides what an equipped
// slot offers: its cancel button on the tool screen, the tool-use panel in a stage.
class ToolBagItem : public engine::Component {
    ENGINE_COMPONENT(ToolBagItem)

  public:
    int BagID = 0;
    bool isEmpty = true;
    engine::Handle<engine::Image> Image_Tool_Lock;
    engine::Handle<engine::Image> Image_Tool_Empty;
    // Carries the button that, in a stage, opens the tool-use panel.
    engine::Handle<engine::Image> Image_Tool_BagItem;
    engine::Handle<engine::Button> Button_CancelTool;
    engine::Handle<engine::Node> Lock;
    int ToolID = 0;

    // Every slot of `Panel_BagItem` below `NowBag` that is still locked becomes empty.
    static void OpenUsableSlots(engine::Node* Panel_BagItem, int NowBag);

    void EmptyTool();
    // Puts the tool into this slot when it is empty; the caller takes the unit from the stock.
    void EquipTool(int toolId);
    // Tool screen: gives the equipped unit back to the stock.
    void CancalTool(int bagId);
    // Shows the slot as empty after a use in a stage.
    void UseTool();

    // The icon's button, through which a stage opens the tool-use panel.
    engine::Button* iconButton() const;

  protected:
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void setUp();
    void showEquipped();
    void openUsePanel();

    bool setUp_ = false;
};

}  // namespace game
