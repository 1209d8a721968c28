/*
 * Scans in list order with an exact match, so the first of duplicate names wins.
 */
#include "dialogue/DialogueEntry.h"

namespace dialogue {

const std::string* DialogueEntry::field(std::string_view name) const {
    for (const auto& [key, value] : fields) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

}  // namespace dialogue
