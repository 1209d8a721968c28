#pragma once

#include <cstdint>

namespace game {

// Whether an evidence item of the case report is established. Stored as its integer value.
enum class ProofStatus : int32_t {
    False = 0,
    Correct = 1,
};

}  // namespace game
