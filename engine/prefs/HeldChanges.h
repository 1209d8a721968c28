#pragma once

#include <string>

struct sqlite3;
struct sqlite3_session;

namespace engine {

// While the database file cannot take writes, the game plays on a copy of it in memory. This
// records every row the game changes in that copy, so the changes can be written into the
// file once it takes writes again, merged row by row with what the file holds then.
class HeldChanges {
  public:
    // Records the changes made through `memory` from now on, in every table.
    explicit HeldChanges(sqlite3* memory);
    ~HeldChanges();
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

    // True when nothing was changed since the last write into the file.
    bool empty() const;
    // Writes the changes into `file` in one transaction, creating the tables the file does
    // not have yet; a row the file changed meanwhile takes the game's newer value. On success
    // the record starts afresh; on failure it keeps everything (`problem` says why).
    bool writeInto(sqlite3* file, std::string& problem);

  private:
    void startRecording();

    sqlite3* memory_;
    sqlite3_session* session_ = nullptr;
};

}  // namespace engine
