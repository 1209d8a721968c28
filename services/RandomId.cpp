/*
 * Joins four random words, each zero-padded to eight digits (0x1f becomes 0000001f), so the length
 * does not vary.
 */
#include "services/RandomId.h"

#include <cstdio>
#include <random>

namespace services {

std::string randomId() {
    static std::random_device device;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(device()));
        id += text;
    }
    return id;
}

}  // namespace services
