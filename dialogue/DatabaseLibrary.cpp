#include "dialogue/DatabaseLibrary.h"

#include <map>

#include "engine/core/Log.h"

namespace dialogue {
namespace {

std::map<std::string, std::shared_ptr<const DialogueDatabase>>& library() {
    static std::map<std::string, std::shared_ptr<const DialogueDatabase>> loaded;
    return loaded;
}

}  // namespace

std::shared_ptr<const DialogueDatabase> sharedDatabase(const ConversationSet& set) {
    const std::string key = set.key();
    auto& loaded = library();
    if (auto it = loaded.find(key); it != loaded.end())
        return it->second;
    std::vector<std::string> errors;
    auto database = std::make_shared<const DialogueDatabase>(loadConversationSet(set, errors));
    for (const std::string& e : errors)
        engine::Log::error("對話資料錯誤: " + e);
    loaded.emplace(key, database);
    return database;
}

std::shared_ptr<const DialogueDatabase> sharedDatabase(const std::filesystem::path& folder) {
    return sharedDatabase(ConversationSet{folder, {}});
}

void forgetSharedDatabases() {
    library().clear();
}

}  // namespace dialogue
