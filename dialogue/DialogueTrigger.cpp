/*
 * Runs the inherited dialogue actions through use(), the shared end of the "Use" operation,
 * onStart and onEnable; the trigger value lets one of the two callbacks through, or neither.
 */
#include "dialogue/DialogueTrigger.h"

namespace dialogue {

const engine::ComponentType& DialogueTrigger::Type() {
    // Built once, on the first call.
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<DialogueTrigger>("DialogueTrigger");
        builder.field("trigger", &DialogueTrigger::trigger).op("Use", &DialogueTrigger::use);
        return engine::ComponentType(addActionFields(builder));
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(DialogueTrigger);

void DialogueTrigger::use() {
    performActions(*this);
}

void DialogueTrigger::onEnable() {
    if (trigger == TriggerEvent::Enable)
        use();
}

void DialogueTrigger::onStart() {
    if (trigger == TriggerEvent::Start)
        use();
}

}  // namespace dialogue
