#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/Value.h"

namespace engine {

class Component;

// An action written in a layout (a button's click, a toggle's change): an operation of a
// component on some node, with an optional fixed argument. In a layout:
//   onClick:
//     - {target: "Canvas/LevelController", component: LevelController, op: GoToMain}
//     - {target: "Canvas/Panel", component: StageButton, op: PlayThisStage, arg: 3}
// The target node's components must exist when the action is read. A clone's action that
// pointed inside the cloned subtree points at the copy.
class BoundAction {
  public:
    BoundAction() = default;

    // For code that binds by hand; nothing, with the reason in `problem`, when the target's
    // type has no such operation or the argument does not fit it.
    static std::optional<BoundAction> make(Component& target, std::string_view op,
                                           const Value& argument, std::string& problem);

    // Runs the operation. False, with a log line, when the target component is gone.
    bool invoke() const;

    Component* target() const { return target_.get(); }
    const OpDecl* op() const { return op_; }
    const Value& argument() const { return argument_; }
    // "LevelController.GoToMain", for messages.
    std::string describe() const;

  private:
    friend struct FieldTraits<BoundAction>;

    Handle<Component> target_;
    std::string typeName_;
    const OpDecl* op_ = nullptr;
    Value argument_;
};

template <>
struct FieldTraits<BoundAction> {
    static std::string_view kind() { return "an action {target, component, op, arg}"; }
    static bool read(const Value& v, BoundAction& out, FieldReadContext& ctx);
    static void copy(const BoundAction& from, BoundAction& to, const CloneMap& map);
};

}  // namespace engine
