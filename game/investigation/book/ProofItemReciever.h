#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/ProofStatus.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

// One card of the evidence book: an evidence item with its category, name, description and
// picture when the case report established it; question marks for the name and description
// when it did not.
class ProofItemReciever : public engine::Component {
    ENGINE_COMPONENT(ProofItemReciever)

  public:
    static constexpr const char* kUnknownName = "????";

    engine::Handle<engine::Node> SuccessPanel;
    engine::Handle<engine::Node> FailPanel;
    engine::Handle<engine::Text> Text_ClassName;
    engine::Handle<engine::Image> Image_Item;
    engine::Handle<engine::Text> Text_Name;
    engine::Handle<engine::Text> Text_Intro;
    // A stored value outside False and Correct leaves the panels as the template has them.
    ProofStatus Status = ProofStatus::False;
    std::string ClassName;
    std::string Name;
    std::string ItemSprite;
    std::string Intro;

    // The description of an item not established: 55 question marks.
    static const std::string& unknownIntro();

    void Init();
};

}  // namespace game
