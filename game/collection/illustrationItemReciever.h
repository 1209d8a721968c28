#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/IllustrationItemStatus.h"
#include "game/data/IllustrationItemType.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

// One card in the collection's grid, in one of three forms: locked (a question mark, no name),
// found but not bought (its name and the price tag) and bought (frame, picture and name). The
// name's and the picture's objects carry canvas groups; the view's own object carries the
// button the collection binds.
class illustrationItemReciever : public engine::Component {
    ENGINE_COMPONENT(illustrationItemReciever)

  public:
    engine::Handle<engine::Text> Text_Name;
    engine::Handle<engine::Image> Image_Item;
    engine::Handle<engine::Node> Image_Question;
    engine::Handle<engine::Node> Image_BG;
    engine::Handle<engine::Node> Image_Unlock;
    engine::Handle<engine::Text> Text_BuyPrice;
    // The card's type (the component's own Type() names its kind of component).
    IllustrationItemType ItemType = IllustrationItemType::Golden;
    std::string Name;
    int Price = 0;
    // The status the view was created with.
    IllustrationItemStatus Status = IllustrationItemStatus::Lock;

    // Shows the form of Status.
    void Init();
    // Turns the view into its bought form.
    void BuyCard();
};

}  // namespace game
