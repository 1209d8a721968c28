#include "engine/prefs/WalCheckpointer.h"

#include <emscripten.h>
#include <sqlite3.h>

// The page keeps the data folder in the browser's storage and writes it back when told
// (tools/web/page/storage.js): at most once a frame, and always when it hides.
EM_JS(void, casebookStorageChanged, (), {
    if (Module.casebookStorageChanged)
        Module.casebookStorageChanged();
});

namespace engine {
namespace {

constexpr int kSqliteDefaultAutoCheckpointPages = 1000;

}  // namespace

// A browser page has no worker thread, and its files live in memory until the page writes
// them back, so a checkpoint costs no fsync there: the game's connection checkpoints itself
// as SQLite does by default, and every commit tells the page that the folder changed.
WalCheckpointer::WalCheckpointer(sqlite3* game, std::filesystem::path file)
    : game_(game), file_(std::move(file)) {
    sqlite3_wal_hook(game_, &WalCheckpointer::afterCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
    sqlite3_wal_autocheckpoint(game_, kSqliteDefaultAutoCheckpointPages);
}

int WalCheckpointer::afterCommit(void*, sqlite3* db, const char* schema, int pages) {
    if (pages >= kSqliteDefaultAutoCheckpointPages)
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    casebookStorageChanged();
    return SQLITE_OK;
}

}  // namespace engine
