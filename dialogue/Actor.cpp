/*
 * Looks up an actor's initial field value by name; the first match wins.
 */
#include "dialogue/Actor.h"

namespace dialogue {

const Variant* Actor::field(std::string_view fieldName) const {
    for (const auto& [key, value] : fields) {
        if (key == fieldName)
            return &value;
    }
    return nullptr;
}

}  // namespace dialogue
