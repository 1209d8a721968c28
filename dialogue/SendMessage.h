#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogue/Variant.h"

namespace engine {
class World;
}

namespace dialogue {

// Lets conversations reach the screen's components: calls an operation that a component
// type declares (its `op`s) on the active node of that name, as the sequencer command
// SendMessage(NoteCanvas, DoNote) and the script function SendMessage("NoteCanvas", "DoNote")
// do. The first component of the node that declares the operation receives it. False, with
// the reason in `problem`, when there is no such node or operation or the argument does not
// fit.
bool sendMessage(engine::World& world, std::string_view nodeName, std::string_view operation,
                 const Variant& argument, std::string& problem);

// The same with the argument written as text in a sequence; it is read as the kind the
// operation takes.
bool sendMessageWithText(engine::World& world, std::string_view nodeName,
                         std::string_view operation, const std::optional<std::string>& argument,
                         std::string& problem);

}  // namespace dialogue
