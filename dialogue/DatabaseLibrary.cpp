#include "dialogue/DatabaseLibrary.h"

#include <map>

#include "dialogue/DatabaseLoader.h"
#include "engine/core/Log.h"

namespace dialogue {
namespace {

std::map<std::filesystem::path, std::shared_ptr<const DialogueDatabase>>& library() {
    static std::map<std::filesystem::path, std::shared_ptr<const DialogueDatabase>> loaded;
    return loaded;
}

}  // namespace

std::shared_ptr<const DialogueDatabase> sharedDatabase(const std::filesystem::path& folder) {
    const std::filesystem::path key = folder.lexically_normal();
    auto& loaded = library();
    if (auto it = loaded.find(key); it != loaded.end())
        return it->second;
    std::vector<std::string> errors;
    auto database = std::make_shared<const DialogueDatabase>(loadDatabase(key, errors));
    for (const std::string& e : errors)
        engine::Log::error("對話資料錯誤: " + e);
    loaded.emplace(key, database);
    return database;
}

void forgetSharedDatabases() {
    library().clear();
}

}  // namespace dialogue
