/*
 * Joins enumeration names with commas, for the message that lists what a field accepts.
 */
#include "engine/ui/NamedEnum.h"

namespace engine::detail {

std::string joinNames(const std::string_view* names, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ", ";
        out += names[i];
    }
    return out;
}

}  // namespace engine::detail
