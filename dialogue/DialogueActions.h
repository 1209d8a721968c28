#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/BoundAction.h"

namespace engine {
class Component;
}

namespace dialogue {

// What a dialogue trigger or a timed event does, set in the layout. Each part that is set is
// done, in this order: run the bound actions (operations of components, as a button's
// onClick), play the sequence, start the conversation (between `actor` and `conversant`; the
// conversant defaults to the component's own node), load the screen.
struct DialogueActions {
    std::vector<engine::BoundAction> actions;
    std::string sequence;
    std::string conversation;
    engine::Handle<engine::Node> actor;
    engine::Handle<engine::Node> conversant;
    std::string screen;

    void performActions(engine::Component& self) const;
};

// Declares the action fields on a component type that inherits DialogueActions.
template <class C>
engine::ComponentTypeBuilder<C>& addActionFields(engine::ComponentTypeBuilder<C>& builder) {
    return builder.field("actions", &C::actions)
        .field("sequence", &C::sequence)
        .field("conversation", &C::conversation)
        .field("actor", &C::actor)
        .field("conversant", &C::conversant)
        .field("screen", &C::screen);
}

}  // namespace dialogue
