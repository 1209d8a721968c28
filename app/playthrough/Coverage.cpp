/*
 * Gathers what plays have met and prints it as a report. Watching a world learns every entry with
 * a line from the dialogue database, then callbacks on the conversation runner mark entries as
 * they are shown. Both halves meet in one map under the same conversation key, so the counts are a
 * comparison of two id sets. Records of separate plays can be merged into one before printing.
 */
#include "app/playthrough/Coverage.h"

#include "engine/core/ContentRoot.h"
#include "game/play/StageBackdrop.h"

namespace playthrough {

namespace {

// Titles such as "End" repeat across the stage files, so a conversation is known by its file
// and its title: "conversations/stage1-4.yaml: End".
std::string conversationKey(const dialogue::Conversation& conversation) {
    // A path that cannot be made relative falls back to the file name as the conversation holds
    // it, so the key is never without a file.
    std::error_code ec;
    const std::filesystem::path relative =
        std::filesystem::relative(conversation.file, engine::contentRoot(), ec);
    const std::string file = ec || relative.empty() ? conversation.file : relative.string();
    return file + ": " + conversation.title;
}

}  // namespace

void Coverage::watch(engine::World& world) {
    const game::StageBackdrop* backdrop = game::StageBackdrop::instance.get();
    if (backdrop && !backdrop->picture().empty())
        backgrounds_.insert(backdrop->picture());
    auto* controller = world.findComponent<dialogue::DialogueController>();
    // Runs every frame but subscribes only when the controller has changed. A second subscription
    // to the same one would count each menu twice.
    if (!controller || watched_.get() == controller)
        return;
    watched_ = controller;
    learn(controller->database());
    dialogue::ConversationRunner& runner = controller->runner();
    // The callbacks hold this object's address, so it must stay in place and alive for as long as
    // the controller can still call them.
    runner.lineShown.subscribe([this, &runner](const dialogue::Subtitle& line) {
        const dialogue::Conversation* conversation = runner.conversation();
        if (!line.entry || !conversation)
            return;
        conversations_[conversationKey(*conversation)].reached.insert(line.entry->id);
        lastEntry_ = line.entry->file + ":" + std::to_string(line.entry->line) + " (" +
                     conversation->title + ", entry " + std::to_string(line.entry->id) + ")";
    });
    // Counts each menu once, at the moment it appears.
    runner.menuShown.subscribe([this](const std::vector<dialogue::Response>&) { ++choices_; });
}

// Entries without a line are silent steps a player never sees; they are not counted.
void Coverage::learn(const dialogue::DialogueDatabase& database) {
    // Learning the same database again for a later controller changes nothing, since the ids go
    // into sets and the reached ones are left alone.
    for (const dialogue::Conversation& conversation : database.conversations) {
        Entries& entries = conversations_[conversationKey(conversation)];
        for (const dialogue::DialogueEntry& entry : conversation.entries) {
            if (!entry.text.empty())
                entries.all.insert(entry.id);
        }
    }
}

// Sets of chapter and note, so a note answered wrong twice and then right counts once in each set.
void Coverage::noteAnswered(int chapter, int note, bool right) {
    (right ? notesRight_ : notesWrong_).insert({chapter, note});
}

void Coverage::reportEnded(int chapter, bool solved) {
    outcomes_.insert("chapter " + std::to_string(chapter) + (solved ? " solved" : " unsolved"));
}

// Sets are united while choices add up: an entry shown in both plays counts once, but 10 choices
// in each make 20. The last entry shown stays this object's own.
void Coverage::merge(const Coverage& other) {
    for (const auto& [title, entries] : other.conversations_) {
        Entries& mine = conversations_[title];
        mine.all.insert(entries.all.begin(), entries.all.end());
        mine.reached.insert(entries.reached.begin(), entries.reached.end());
    }
    choices_ += other.choices_;
    notesRight_.insert(other.notesRight_.begin(), other.notesRight_.end());
    notesWrong_.insert(other.notesWrong_.begin(), other.notesWrong_.end());
    cards_.insert(other.cards_.begin(), other.cards_.end());
    backgrounds_.insert(other.backgrounds_.begin(), other.backgrounds_.end());
    outcomes_.insert(other.outcomes_.begin(), other.outcomes_.end());
}

std::size_t Coverage::entriesReached() const {
    std::size_t count = 0;
    for (const auto& [title, entries] : conversations_) {
        // `reached` takes the id of any entry shown, even one learn left out for having no text.
        // Counting only ids also in `all` keeps the total within bounds: all {1, 2, 3} and reached
        // {0, 1, 3} give 2.
        for (int id : entries.reached)
            count += entries.all.count(id);
    }
    return count;
}

std::size_t Coverage::entriesInAll() const {
    std::size_t count = 0;
    for (const auto& [title, entries] : conversations_)
        count += entries.all.size();
    return count;
}

// A conversation enters the map with its first missing id, so fully reached ones are absent and an
// empty map means nothing was missed.
std::map<std::string, std::vector<int>> Coverage::unreached() const {
    std::map<std::string, std::vector<int>> missing;
    for (const auto& [title, entries] : conversations_) {
        for (int id : entries.all) {
            if (!entries.reached.count(id))
                missing[title].push_back(id);
        }
    }
    return missing;
}

void Coverage::print(std::ostream& out) const {
    out << "conversation entries reached: " << entriesReached() << " of " << entriesInAll() << "\n";
    for (const auto& [title, entries] : conversations_) {
        std::size_t reached = 0;
        for (int id : entries.reached)
            reached += entries.all.count(id);
        out << "  " << title << ": " << reached << " of " << entries.all.size();
        // Equal numbers mean no id is missing, because `reached` was counted against `all`.
        if (reached < entries.all.size()) {
            out << "; not reached:";
            for (int id : entries.all) {
                if (!entries.reached.count(id))
                    out << " " << id;
            }
        }
        out << "\n";
    }
    out << "choices taken: " << choices_ << "\n";
    out << "notes answered right: " << notesRight_.size() << ", wrong: " << notesWrong_.size()
        << "\n";
    out << "cards awarded: " << cards_.size() << "\n";
    for (const std::string& card : cards_)
        out << "  " << card << "\n";
    out << "backgrounds shown: " << backgrounds_.size() << "\n";
    out << "report outcomes seen:";
    for (const std::string& outcome : outcomes_)
        out << " [" << outcome << "]";
    out << "\n";
}

}  // namespace playthrough
