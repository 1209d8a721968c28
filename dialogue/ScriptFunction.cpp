/*
 * Words the two errors by which a typed call is refused, one for a wrong argument and one for a
 * wrong count.
 */
#include "dialogue/ScriptFunction.h"

namespace dialogue::detail {

std::string argumentError(const std::string& function, std::size_t index, const char* wanted,
                          const Variant& got) {
    return function + ": argument " + std::to_string(index) + " must be " + wanted + ", not " +
           std::string(Variant::kindName(got.kind()));
}

std::string arityError(const std::string& function, std::size_t wanted, std::size_t got) {
    // With wanted 1 and got 3: "f takes 1 argument, not 3".
    return function + " takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") +
           ", not " + std::to_string(got);
}

}  // namespace dialogue::detail
