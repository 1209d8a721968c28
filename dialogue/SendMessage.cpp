/*
 * Finds a component operation by node name and operation name, and runs it with one argument. Both
 * entry points look the target up first and end in invoke(), which lets the operation judge the
 * argument before it runs. They differ in the argument: sendMessage converts a typed Variant by
 * its own kind, while sendMessageWithText parses written text by the kind the operation declares.
 * On failure they return false with the reason in `problem`, and the operation has not run.
 */
#include "dialogue/SendMessage.h"

#include <charconv>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace dialogue {
namespace {

// Either both pointers are set or both are null, so testing `op` is enough. They are borrowed from
// the node and used at once, not kept.
struct Target {
    engine::Component* component = nullptr;
    const engine::OpDecl* op = nullptr;
};

Target findTarget(engine::World& world, std::string_view nodeName, std::string_view operation,
                  std::string& problem) {
    engine::Node* node = world.findByName(nodeName);
    if (!node) {
        problem = "SendMessage: no active node named '" + std::string(nodeName) + "'";
        return {};
    }
    // The first component that has the operation wins; a later one on the same node with the same
    // operation is not reached.
    for (const auto& component : node->components()) {
        if (const engine::OpDecl* op = component->type().findOp(operation))
            return {component.get(), op};
    }
    problem = "SendMessage: no component on '" + std::string(nodeName) + "' has the operation '" +
              std::string(operation) + "'";
    return {};
}

engine::Value toValue(const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Empty:
            return {};
        case Variant::Kind::Bool:
            return engine::Value::ofBool(v.boolean());
        case Variant::Kind::Int:
            return engine::Value::ofInt(v.integer());
        case Variant::Kind::Number:
            return engine::Value::ofFloat(v.number());
        case Variant::Kind::Text:
            return engine::Value::ofString(v.text());
    }
    return {};
}

// Reads the written argument as the operation's kind; a Null value when it does not read.
engine::Value fromText(const std::string& text, engine::OpDecl::Arg kind) {
    using Arg = engine::OpDecl::Arg;
    switch (kind) {
        case Arg::None:
            return {};
        case Arg::Int: {
            std::int64_t v = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be the number: "12" gives 12, while "12a" stops early and " 12"
            // or "+12" does not parse, so these give Null.
            if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty())
                return engine::Value::ofInt(v);
            return {};
        }
        case Arg::Float:
            try {
                std::size_t used = 0;
                const double d = std::stod(text, &used);
                // "1.5x" is refused because only 3 of its 4 characters are used, and "inf" because
                // it is not finite. Empty or out-of-range text such as "1e999" makes stod throw,
                // which also ends in Null.
                if (used == text.size() && std::isfinite(d))
                    return engine::Value::ofFloat(d);
            } catch (const std::exception&) {
            }
            return {};
        case Arg::Bool:
            if (text == "true" || text == "false")
                return engine::Value::ofBool(text == "true");
            return {};
        case Arg::Text:
            return engine::Value::ofString(text);
    }
    return {};
}

bool invoke(const Target& target, const engine::Value& argument, std::string& problem) {
    // On refusal accepts() leaves its reason in `problem`, which then gets the prefix.
    if (!target.op->accepts(argument, problem)) {
        problem = "SendMessage: " + problem;
        return false;
    }
    target.op->invoke(*target.component, argument);
    return true;
}

}  // namespace

bool sendMessage(engine::World& world, std::string_view nodeName, std::string_view operation,
                 const Variant& argument, std::string& problem) {
    const Target target = findTarget(world, nodeName, operation, problem);
    // The null test comes first because invoke() dereferences the target; findTarget has already
    // written the reason.
    return target.op && invoke(target, toValue(argument), problem);
}

bool sendMessageWithText(engine::World& world, std::string_view nodeName,
                         std::string_view operation, const std::optional<std::string>& argument,
                         std::string& problem) {
    const Target target = findTarget(world, nodeName, operation, problem);
    if (!target.op)
        return false;
    // fromText gives Null for this kind whatever the text, so without this check the text would be
    // reported as unfit rather than unwanted.
    if (target.op->arg == engine::OpDecl::Arg::None && argument) {
        problem = "SendMessage: operation '" + std::string(operation) + "' takes no argument";
        return false;
    }
    // Stays Null when no argument was written, leaving invoke() to decide whether the operation
    // can do without one.
    engine::Value value;
    if (argument) {
        value = fromText(*argument, target.op->arg);
        if (value.isNull()) {
            // Called for the reason it writes, which the next line quotes; the result is not
            // needed.
            target.op->accepts(value, problem);
            problem = "SendMessage: '" + *argument + "' does not fit: " + problem;
            return false;
        }
    }
    return invoke(target, value, problem);
}

}  // namespace dialogue
