/*
 * Switches the parts of one card view on and off to match its status. The collection fills in
 * name, price and status and then calls Init, which writes the texts and picks a form; a later
 * purchase calls BuyCard alone on the same view.
 */
#include "game/collection/illustrationItemReciever.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

void show(engine::Node* node, bool shown) {
    if (node)
        node->setActive(shown);
}

// Shows the element's object at full alpha of its canvas group.
template <class Element>
void reveal(const engine::Handle<Element>& element) {
    if (!element)
        return;
    engine::Node* node = element->node();
    node->setActive(true);
    // A group left at alpha 0 would keep the object invisible even when switched on.
    if (auto* group = node->getComponent<engine::CanvasGroup>())
        group->setAlpha(1);
}

template <class Element>
void hide(const engine::Handle<Element>& element) {
    if (element)
        element->node()->setActive(false);
}

}  // namespace

const engine::ComponentType& illustrationItemReciever::Type() {
    using R = illustrationItemReciever;
    static const engine::ComponentType type =
        engine::describe<R>("illustrationItemReciever")
            .field("Text_Name", &R::Text_Name, engine::required)
            .field("Image_Item", &R::Image_Item, engine::required)
            .field("Image_Question", &R::Image_Question, engine::required)
            .field("Image_BG", &R::Image_BG, engine::required)
            .field("Image_Unlock", &R::Image_Unlock, engine::required)
            .field("Text_BuyPrice", &R::Text_BuyPrice);
    return type;
}
ENGINE_REGISTER_COMPONENT(illustrationItemReciever);

void illustrationItemReciever::Init() {
    if (Text_Name)
        Text_Name->setText(Name);
    if (Text_BuyPrice)
        Text_BuyPrice->setText(std::to_string(Price));
    switch (Status) {
        // Image_Unlock is left as the template has it.
        case IllustrationItemStatus::Lock:
            show(Image_BG.get(), false);
            show(Image_Question.get(), true);
            hide(Image_Item);
            hide(Text_Name);
            break;
        case IllustrationItemStatus::Unlock:
            show(Image_BG.get(), false);
            show(Image_Question.get(), false);
            hide(Image_Item);
            reveal(Text_Name);
            show(Image_Unlock.get(), true);
            break;
        case IllustrationItemStatus::Buy:
            // Sharing BuyCard gives a card loaded as bought and one just purchased the same look.
            BuyCard();
            break;
    }
}

// Can follow the unlocked form as well as a fresh template, so it also switches off the question
// mark and the price tag. Status keeps its old value.
void illustrationItemReciever::BuyCard() {
    show(Image_BG.get(), true);
    show(Image_Question.get(), false);
    show(Image_Unlock.get(), false);
    reveal(Image_Item);
    reveal(Text_Name);
}

}  // namespace game
