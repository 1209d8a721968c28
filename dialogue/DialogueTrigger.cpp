#include "dialogue/DialogueTrigger.h"

namespace dialogue {

const engine::ComponentType& DialogueTrigger::Type() {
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

namespace engine {

bool FieldTraits<dialogue::TriggerEvent>::read(const Value& v, dialogue::TriggerEvent& out,
                                               FieldReadContext& ctx) {
    using dialogue::TriggerEvent;
    if (v.kind == Value::Kind::String) {
        for (auto [name, value] :
             {std::pair{"use", TriggerEvent::Use}, std::pair{"start", TriggerEvent::Start},
              std::pair{"enable", TriggerEvent::Enable}}) {
            if (v.text == name) {
                out = value;
                return true;
            }
        }
    }
    return ctx.fail(v, "trigger must be use, start or enable, not " +
                           (v.kind == Value::Kind::String ? "'" + v.text + "'" : v.describe()));
}

}  // namespace engine
