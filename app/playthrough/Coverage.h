#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dialogue/DialogueController.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace playthrough {

// What the plays met: the conversation entries shown (of every entry with a line, per
// conversation), the choices taken, the notes answered right and wrong, the cards awarded, the
// stage backgrounds shown and the outcomes of the case reports.
class Coverage {
  public:
    // Listens to the dialogue controller now on screen, once per controller: each stage
    // screen brings a fresh one. Called after every frame, it also notes the stage's
    // background of that frame.
    void watch(engine::World& world);

    void noteAnswered(int chapter, int note, bool right);
    void cardAwarded(const std::string& name) { cards_.insert(name); }
    void reportEnded(int chapter, bool solved);
    void merge(const Coverage& other);

    // "file:line (conversation, entry id)" of the line shown last; empty before any.
    const std::string& lastEntry() const { return lastEntry_; }
    std::size_t entriesReached() const;
    std::size_t entriesInAll() const;
    // The conversations ("file: title") with entries no play reached, and those ids.
    std::map<std::string, std::vector<int>> unreached() const;
    int choicesTaken() const { return choices_; }
    const std::set<std::string>& reportOutcomes() const { return outcomes_; }
    // The distinct pictures the stage backgrounds showed.
    const std::set<std::string>& backgroundsShown() const { return backgrounds_; }

    void print(std::ostream& out) const;

  private:
    struct Entries {
        std::set<int> all;
        std::set<int> reached;
    };

    void learn(const dialogue::DialogueDatabase& database);

    engine::Handle<dialogue::DialogueController> watched_;
    std::map<std::string, Entries> conversations_;
    std::string lastEntry_;
    int choices_ = 0;
    std::set<std::pair<int, int>> notesRight_;
    std::set<std::pair<int, int>> notesWrong_;
    std::set<std::string> cards_;
    std::set<std::string> backgrounds_;
    std::set<std::string> outcomes_;
};

}  // namespace playthrough
