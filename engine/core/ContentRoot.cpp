/*
 * Holds one content path for the whole process, worked out on first use; references handed out
 * earlier see what setContentRoot() stores.
 */
#include "engine/core/ContentRoot.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path& root() {
    static std::filesystem::path r = [] {
        // A variable set to nothing counts as unset.
        if (const char* env = std::getenv("CASEBOOK_CONTENT"); env && *env) {
            return std::filesystem::path(env);
        }
        return std::filesystem::path(CASEBOOK_SOURCE_DIR) / "content";
    }();
    return r;
}

}  // namespace

const std::filesystem::path& contentRoot() {
    return root();
}

void setContentRoot(std::filesystem::path r) {
    root() = std::move(r);
}

}  // namespace engine
