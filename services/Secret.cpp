#include "services/Secret.h"

#include "engine/core/LogText.h"

namespace services {

std::string maskSecret(std::string_view secret) {
    if (secret.empty())
        return "(未設定)";
    // A short value would be given away by its last four characters.
    if (secret.size() < 12)
        return "…";
    return "…" + engine::escapeForLog(secret.substr(secret.size() - 4));
}

}  // namespace services
