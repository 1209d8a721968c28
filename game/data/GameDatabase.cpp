/*
 * Keeps the list of modules that own tables in the game's database in one place and passes it
 * along when the file is opened.
 */
#include "game/data/GameDatabase.h"

#include <array>

#include "dialogue/save/ResumePoints.h"
#include "dialogue/save/SaveSlots.h"
#include "dialogue/save/TranscriptStore.h"
#include "engine/prefs/PrefsStore.h"
#include "services/AnalyticsQueue.h"

namespace game {

engine::SavedModules savedModules() {
    // The order matters when a damaged file is copied, so progress stays first. The last field is
    // true for just the two reading aids, transcripts and resume points.
    static const std::array<engine::SavedModule, 5> modules{{
        {engine::PrefsStore::kModule, engine::PrefsStore::kTables, false},
        {dialogue::SaveSlots::kModule, dialogue::SaveSlots::kTables, false},
        {dialogue::TranscriptStore::kModule, dialogue::TranscriptStore::kTables, true},
        {dialogue::ResumePoints::kModule, dialogue::ResumePoints::kTables, true},
        {services::AnalyticsQueue::kModule, services::AnalyticsQueue::kTables, false},
    }};
    return modules;
}

std::unique_ptr<engine::Database> openGameDatabase(const std::filesystem::path& dataFolder) {
    return engine::Database::open(dataFolder / kDatabaseFileName, savedModules());
}

}  // namespace game
