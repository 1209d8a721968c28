#pragma once

#include <array>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/Database.h"
#include "engine/prefs/Statement.h"

namespace engine {

// The preferences store: integer and text values under text keys, in the table prefs of the
// game's database (one row per key; the value column holds an integer or a text).
//
// Every set is one committed transaction before it returns, so nothing needs saving
// afterwards; save() is the WAL checkpoint for moments such as the game going to the
// background, and no setter needs to call it.
//
// A key holds one value: writing a text under a key that held an integer replaces it.
// Reading a value of the other kind, or an integer outside 32 bits, gives the default and is
// logged once per key.
class PrefsStore {
  public:
    // Its tables in the game's database, under the module name its migrations record.
    static constexpr std::string_view kModule = "prefs";
    static constexpr std::array<std::string_view, 1> kTables{"prefs"};

    explicit PrefsStore(Database& database);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // True when the value was committed: in the file, or in memory while the file cannot
    // take writes (it goes into the file as soon as it can).
    bool setInt(std::string_view key, std::int32_t value);
    std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
    bool setText(std::string_view key, std::string_view value);
    // Empty when absent.
    std::string getText(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    bool eraseAll();
    bool save();

    Database& database() { return database_; }

  private:
    // Runs the lookup for a key; reads the row through `read` when there is one.
    bool lookUp(std::string_view key, const std::function<void(const Statement&)>& read) const;
    void warnOnce(std::string_view key, std::string_view problem) const;

    Database& database_;
    mutable Statement upsert_;
    mutable Statement select_;
    mutable std::set<std::string, std::less<>> warnedKeys_;
};

}  // namespace engine
