#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

// The tool bag's drawer in a stage: a tap on the handle slides the bag in or out. It starts
// closed; taps while it moves are ignored. At its start it opens the usable slots of the bag
// (locked slots below NowBag become empty); the slots set themselves up (ToolBagItem).
class Game_ToolBagButton : public engine::Component {
    ENGINE_COMPONENT(Game_ToolBagButton)

  public:
    static constexpr float kClosedX = -741;
    static constexpr float kOpenX = 76;

    // Child 0 shows while the drawer is open.
    engine::Handle<engine::Node> Tool_Button;
    engine::Handle<engine::Node> Tool_Bag;
    engine::Handle<engine::Image> Tool_Arrow;
    engine::Handle<engine::Node> Panel_BagItem;
    int NowBag = 0;
    bool mIsOpen = false;
    bool mIsAnim = false;

    void ToolBagAnim();

  protected:
    void onStart() override;

  private:
    void fadeArrow(float alpha);
    void slide(float x, bool opening);
};

}  // namespace game
