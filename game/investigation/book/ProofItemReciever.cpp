/*
 * Turns the data of one evidence card into what the player sees. ProofItemController sets the
 * fields and the name text first and then calls Init, which shows the item in full or masks its
 * name and intro, depending on Status.
 */
#include "game/investigation/book/ProofItemReciever.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr std::size_t kUnknownIntroLength = 55;

void setShown(const engine::Handle<engine::Node>& node, bool shown) {
    if (node)
        node->setActive(shown);
}

}  // namespace

const engine::ComponentType& ProofItemReciever::Type() {
    using C = ProofItemReciever;
    static const engine::ComponentType type =
        engine::describe<C>("ProofItemReciever")
            .field("SuccessPanel", &C::SuccessPanel, engine::required)
            .field("FailPanel", &C::FailPanel, engine::required)
            .field("Text_ClassName", &C::Text_ClassName, engine::required)
            .field("Image_Item", &C::Image_Item, engine::required)
            .field("Text_Name", &C::Text_Name, engine::required)
            .field("Text_Intro", &C::Text_Intro, engine::required);
    return type;
}
ENGINE_REGISTER_COMPONENT(ProofItemReciever);

// The row of 55 question marks is built once and shared by reference among the cards.
const std::string& ProofItemReciever::unknownIntro() {
    static const std::string marks(kUnknownIntroLength, '?');
    return marks;
}

void ProofItemReciever::Init() {
    engine::setText(Text_ClassName, ClassName);
    engine::setText(Text_Intro, Intro);
    if (Image_Item)
        Image_Item->setPicture(ItemSprite);
    // The name is left alone here because the controller has already written it.
    if (Status == ProofStatus::Correct) {
        setShown(SuccessPanel, true);
        setShown(FailPanel, false);
    } else if (Status == ProofStatus::False) {
        // These writes must follow the general ones above, since they cover the real intro. The
        // picture, already set, is not replaced. A status that is neither Correct nor False leaves
        // both panels as the template has them.
        engine::setText(Text_Name, kUnknownName);
        engine::setText(Text_Intro, unknownIntro());
        setShown(SuccessPanel, false);
        setShown(FailPanel, true);
    }
}

}  // namespace game
