#pragma once

#include "dialogue/DialogueActions.h"
#include "engine/core/Component.h"

namespace dialogue {

// When a dialogue trigger fires by itself; "use" waits for its Use operation.
enum class TriggerEvent { Use, Start, Enable };

// Does its actions (a sequence, a conversation, a screen; see DialogueActions) when used
// (operation "Use", or use() from code) and, if so set, when it starts or is enabled.
// Layout fields: trigger (use | start | enable) and the action fields.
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

namespace engine {
template <>
struct FieldTraits<dialogue::TriggerEvent> : PlainCopy<dialogue::TriggerEvent> {
    static std::string_view kind() { return "use, start or enable"; }
    static bool read(const Value& v, dialogue::TriggerEvent& out, FieldReadContext& ctx);
};
}  // namespace engine
