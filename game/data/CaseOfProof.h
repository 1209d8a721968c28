#pragma once

#include <cstdint>

namespace game {

// Names of the first two evidence tables; nothing takes or returns it.
enum class CaseOfProof : int32_t {
    Case001 = 0,
    Case002 = 1,
};

}  // namespace game
