#pragma once

#include <array>
#include <string_view>

#include "dialogue/DialogueActions.h"
#include "engine/core/Component.h"
#include "engine/ui/NamedEnum.h"

namespace dialogue {

// When a dialogue trigger fires by itself; Use waits for its Use operation.
enum class TriggerEvent { Use, Start, Enable };

}  // namespace dialogue

namespace engine {
template <>
struct EnumNames<dialogue::TriggerEvent> {
    static constexpr std::array<std::string_view, 3> names{"Use", "Start", "Enable"};
};
template <>
struct FieldTraits<dialogue::TriggerEvent> : NamedEnumTraits<dialogue::TriggerEvent> {};
}  // namespace engine

namespace dialogue {

// Does its actions (a sequence, a conversation, a screen; see DialogueActions) when used
// (operation "Use", or use() from code) and, if so set, when it starts or is enabled.
// Layout fields: trigger (Use | Start | Enable) and the action fields.
class DialogueTrigger : public engine::Component, public DialogueActions {
    ENGINE_COMPONENT(DialogueTrigger)
  public:
    TriggerEvent trigger = TriggerEvent::Use;

    void use();

  protected:
    void onEnable() override;
    void onStart() override;
};

}  // namespace dialogue
