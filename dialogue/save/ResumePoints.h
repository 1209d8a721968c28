#pragma once

#include <array>
#include <string_view>

#include <optional>
#include <string>
#include <vector>

#include "dialogue/DialogueState.h"

namespace engine {
class Database;
}

namespace dialogue {

class DialogueDatabase;
struct DialogueEntry;

// Where a stage was left: the entry whose line was last on screen, the entries shown before it
// in that visit (oldest first), and the dialogue state at that moment.
struct ResumePoint {
    struct Step {
        std::string conversation;  // the title of the entry's conversation
        int entry = 0;
        friend bool operator==(const Step&, const Step&) = default;
    };
    std::vector<Step> path;  // the last step is where the stage was left
};

// The resume points of the stages, one per stage, in the game's database beside the save
// slots. The state sits in a save slot of its own (kFirstSlot + stage), with that slot's
// checks; the path in these tables (module "dialogue_resume"; see docs/writers-guide.md):
//   dialogue_resume       one row per stage: format, step count, checksum
//   dialogue_resume_step  one row per step: stage, position, conversation title, entry id
// A point that fails a check (its header, its steps, its state slot) is logged, removed and
// reported as none.
class ResumePoints {
  public:
    // Its tables in the game's database, under the module name its migrations record.
    static constexpr std::string_view kModule = "dialogue_resume";
    static constexpr std::array<std::string_view, 2> kTables{"dialogue_resume",
                                                             "dialogue_resume_step"};

    static constexpr int kFormatVersion = 1;
    // Save slots from here on keep the resume points' states, far above the stages' own.
    static constexpr int kFirstSlot = 1000;

    explicit ResumePoints(engine::Database& database);

    // Replaces the stage's point. False (logged) for an empty path or a refused write.
    bool save(int stage, const ResumePoint& point, const DialogueState& state);
    bool exists(int stage) const;
    // The stage's point with its state loaded into `state`; nullopt (state untouched) for none
    // or a damaged one.
    std::optional<ResumePoint> load(int stage, DialogueState& state);
    bool remove(int stage);

    // The entry to continue at: the point's last step, else the nearest earlier step whose
    // entry still exists; null when none does. Says in the log when it falls back.
    static const DialogueEntry* entryToResume(const DialogueDatabase& database,
                                              const ResumePoint& point);

  private:
    std::optional<ResumePoint> readPath(int stage);

    engine::Database& database_;
    bool ready_ = false;
};

}  // namespace dialogue
