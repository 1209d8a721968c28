/*
 * Walks a conversation from entry to entry and tells event handlers and listeners of its start,
 * lines, menus and end. goTo reaches an entry, which runs its script and starts its sequence, then
 * shows its line or asks nextAfter for the following one. It waits at a line for continueLine()
 * and at a menu for choose(). Outside calls may end or replace the conversation while a method is
 * still at work, so begin() and end() raise generation_, and methods that saved its value give up
 * when it has changed.
 */
#include "dialogue/ConversationRunner.h"

#include <algorithm>
#include <utility>

#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "dialogue/Sequencer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace dialogue {
namespace {

// Silent entries that link in a circle would otherwise never give the player a line.
constexpr int kMaxSilentSteps = 1000;

bool hasText(const DialogueEntry& entry) {
    return entry.text.find_first_not_of(" \t\r\n") != std::string::npos;
}

}  // namespace

ConversationRunner::ConversationRunner(std::shared_ptr<const DialogueDatabase> database,
                                       DialogueState& state, ScriptEngine& scripts,
                                       Sequencer& sequencer)
    : database_(std::move(database)), state_(state), scripts_(scripts), sequencer_(sequencer) {}

// False leaves a running conversation untouched. True means this one was begun, even if a start
// handler has already ended or replaced it.
bool ConversationRunner::start(std::string_view title, engine::Node* actor,
                               engine::Node* conversant) {
    const Conversation* conversation = database_->conversationByTitle(title);
    if (!conversation || !conversation->start()) {
        engine::Log::error("找不到對話 '" + std::string(title) + "'" +
                           (conversation ? " 的內容" : ""));
        return false;
    }
    if (begin(*conversation, actor, conversant))
        goTo(conversation->start());
    return true;
}

// The entry may belong to another conversation than the title, reached through a link, so both are
// looked up. The entry's script is not run.
bool ConversationRunner::resume(std::string_view title, const DialogueEntry& entry,
                                engine::Node* actor, engine::Node* conversant) {
    const Conversation* conversation = database_->conversationByTitle(title);
    if (!conversation || !database_->conversationById(entry.conversationId)) {
        engine::Log::error("找不到對話 '" + std::string(title) + "'，無法從節點 " +
                           std::to_string(entry.id) + " 繼續");
        return false;
    }
    if (begin(*conversation, actor, conversant))
        showAgain(entry);
    return true;
}

// conversation_ is set before infoFor, which needs it to give the characters their nodes. False
// means a start handler or listener ended or replaced this conversation, so the caller must not go
// on.
bool ConversationRunner::begin(const Conversation& conversation, engine::Node* actor,
                               engine::Node* conversant) {
    if (isActive())
        end();
    ++generation_;
    conversation_ = &conversation;
    actorNode_ = actor;
    conversantNode_ = conversant;
    characters_.clear();
    infoFor(conversation.actorId);
    infoFor(conversation.conversantId);
    phase_ = Phase::Line;  // active from here on; the first line or menu sets the real phase
    line_ = Subtitle{};
    const std::uint64_t generation = generation_;
    started.raise(actor);
    if (generation != generation_)
        return false;
    notifyListeners([actor](ConversationListener& l) { l.onConversationStart(actor); });
    return generation == generation_;
}

// Like reach() but without the script, whose changes to the dialogue state would otherwise be made
// again.
void ConversationRunner::showAgain(const DialogueEntry& entry) {
    const std::uint64_t generation = generation_;
    entry_ = &entry;
    conversation_ = database_->conversationById(entry.conversationId);
    infoFor(conversation_->actorId);
    infoFor(conversation_->conversantId);
    if (!entry.sequence.empty()) {
        const int id = sequencer_.play(entry.sequence, where(entry, "sequence"));
        // The run ended while play() was at work, before the id was stored, so end() could not
        // finish this sequence; it is finished here.
        if (generation != generation_) {
            sequencer_.finish(id);
            return;
        }
        sequenceId_ = id;
    }
    if (hasText(entry)) {
        showLine(entry);
        return;
    }
    const DialogueEntry* next = nextAfter(entry);
    if (generation == generation_)
        goTo(next);
}

// Carries a running conversation over by title and entry id, copied before the switch because the
// new database has its own entry objects. An open menu is dropped: its entry's line is shown
// again, or the followers are chosen anew if it has no text.
void ConversationRunner::useDatabase(std::shared_ptr<const DialogueDatabase> database) {
    const std::string running = conversation_ ? conversation_->title : std::string();
    const DialogueEntry* at = isActive() ? entry_ : nullptr;
    const Conversation* old = at ? database_->conversationById(at->conversationId) : nullptr;
    const std::string title = old ? old->title : std::string();
    const int id = at ? at->id : 0;
    // `at` lives in the old database, which its owner keeps.
    database_ = std::move(database);
    if (!at)
        return;
    const Conversation* now = database_->conversationByTitle(title);
    const DialogueEntry* target = nullptr;
    if (now) {
        // Takes the same id or else the nearest lower one: at entry 5, new ids 1, 3 and 7 give 3.
        // If all are higher, the first entry is used.
        for (const DialogueEntry& e : now->entries) {
            if (e.id <= id && (!target || e.id > target->id))
                target = &e;
        }
        if (!target && !now->entries.empty())
            target = &now->entries.front();
    }
    if (!target || !database_->conversationByTitle(running)) {
        engine::Log::warning("對話 '" + title + "' 在新的對話檔裡不見了，對話結束");
        end();
        return;
    }
    if (target->id != id)
        engine::Log::info("對話 '" + title + "' 沒有節點 " + std::to_string(id) + " 了，從節點 " +
                          std::to_string(target->id) + " 繼續");
    // The id is cleared before finish() runs, so a nested end() cannot finish the same sequence
    // again.
    if (sequenceId_ != 0)
        sequencer_.finish(std::exchange(sequenceId_, 0));
    showAgain(*target);
}

void ConversationRunner::stop() {
    if (isActive())
        end();
}

// Does nothing while a menu is open or before an entry has been reached.
void ConversationRunner::continueLine() {
    if (phase_ != Phase::Line || !entry_)
        return;
    goTo(nextAfter(*entry_));
}

bool ConversationRunner::choose(const Response& response) {
    if (phase_ != Phase::Menu)
        return false;
    for (const Response& offered : responses_) {
        if (offered.destination == response.destination) {
            // Copied out first, because clearing responses_ destroys `offered`.
            const DialogueEntry* destination = offered.destination;
            responses_.clear();
            phase_ = Phase::Line;
            goTo(destination);
            return true;
        }
    }
    return false;
}

// Null when idle or when the actor has not taken part yet. This is the live record, so a display
// name changed here shows from the next line on.
CharacterInfo* ConversationRunner::characterInfo(int actorId) {
    if (!isActive())
        return nullptr;
    auto it = characters_.find(actorId);
    return it == characters_.end() ? nullptr : &it->second;
}

void ConversationRunner::goTo(const DialogueEntry* entry) {
    const std::uint64_t generation = generation_;
    for (int steps = 0; entry; ++steps) {
        // Counts the silent entries of one call. Two that link to each other are reached 500 times
        // each, then the conversation ends.
        if (steps == kMaxSilentSteps) {
            engine::Log::error("對話 '" + conversation_->title + "' 經過 " +
                               std::to_string(kMaxSilentSteps) +
                               " 個沒有台詞的節點仍未停下，結束對話");
            end();
            return;
        }
        if (!reach(*entry))
            return;
        if (hasText(*entry)) {
            showLine(*entry);
            return;
        }
        entry = nextAfter(*entry);
        if (generation != generation_)
            return;
    }
}

// The order matters: the previous sequence is finished, the current entry and characters are set,
// the script runs, then the new sequence starts. The followers' conditions are tested later, so
// they see what the script changed. False means the conversation was ended or replaced on the way.
bool ConversationRunner::reach(const DialogueEntry& entry) {
    const std::uint64_t generation = generation_;
    if (sequenceId_ != 0)
        sequencer_.finish(std::exchange(sequenceId_, 0));
    if (generation != generation_)
        return false;
    entry_ = &entry;
    // A link can lead into another conversation, so conversation_ follows the entry; infoFor then
    // ties that conversation's actor and conversant to the same two nodes.
    conversation_ = database_->conversationById(entry.conversationId);
    infoFor(conversation_->actorId);
    infoFor(conversation_->conversantId);
    scripts_.run(entry.script, where(entry, "script"));
    if (generation != generation_)
        return false;
    if (!entry.sequence.empty()) {
        const int id = sequencer_.play(entry.sequence, where(entry, "sequence"));
        if (generation != generation_) {
            sequencer_.finish(id);
            return false;
        }
        sequenceId_ = id;
    }
    return true;
}

// Link order decides. The first allowed entry not spoken by a player wins at once: with links to
// player A, NPC B and player C, all allowed, B is returned and C is never tested. Null means a
// menu waits, or the conversation ended or was replaced.
const DialogueEntry* ConversationRunner::nextAfter(const DialogueEntry& from) {
    const std::uint64_t generation = generation_;
    std::vector<const DialogueEntry*> players;
    for (const Link& link : from.links) {
        const DialogueEntry* to = database_->entry(link);
        if (!to || !scripts_.condition(to->conditions, where(*to, "conditions")))
            continue;
        if (generation != generation_)
            return nullptr;
        const Actor* speaker = database_->actorById(to->speakerId);
        if (!speaker || !speaker->isPlayer)
            return to;
        players.push_back(to);
    }
    if (generation != generation_)
        return nullptr;
    if (players.empty()) {
        end();
        return nullptr;
    }
    // A lone player entry without menu text is taken directly; with menu text it is still offered
    // as a menu.
    if (players.size() == 1 && players.front()->menuText.empty())
        return players.front();
    responses_.clear();
    for (const DialogueEntry* p : players)
        responses_.push_back({p, p->menuText.empty() ? p->text : p->menuText});
    phase_ = Phase::Menu;
    // Handlers get a copy, because choose() clears responses_ and may be called from inside one.
    const std::vector<Response> offered = responses_;
    menuShown.raise(offered);
    if (generation == generation_)
        notifyListeners(
            [&offered](ConversationListener& l) { l.onConversationResponseMenu(offered); });
    return nullptr;
}

void ConversationRunner::showLine(const DialogueEntry& entry) {
    phase_ = Phase::Line;
    line_ = Subtitle{infoFor(entry.speakerId), infoFor(entry.listenerId), &entry, entry.text};
    const Subtitle shown = line_;
    const std::uint64_t generation = generation_;
    lineShown.raise(shown);
    if (generation == generation_)
        notifyListeners([&shown](ConversationListener& l) { l.onConversationLine(shown); });
}

// Raising generation_ first makes interrupted methods further up the call stack give up. The phase
// is Idle before `ended` is raised, so a handler can start the next conversation right away.
void ConversationRunner::end() {
    ++generation_;
    if (sequenceId_ != 0)
        sequencer_.finish(std::exchange(sequenceId_, 0));
    engine::Node* actor = actorNode_.get();
    phase_ = Phase::Idle;
    responses_.clear();
    entry_ = nullptr;
    const std::uint64_t generation = generation_;
    ended.raise(actor);
    if (generation == generation_)
        notifyListeners([actor](ConversationListener& l) { l.onConversationEnd(actor); });
    // If a handler has begun a new conversation, clearing here would wipe its characters.
    if (generation == generation_) {
        conversation_ = nullptr;
        characters_.clear();
    }
}

// Made once per actor and then kept, so a display name replaced during the conversation is not
// overwritten. The first name comes from the running state. An unknown id gets a record with empty
// names. An actor on both sides gets the actor's node.
CharacterInfo& ConversationRunner::infoFor(int actorId) {
    auto it = characters_.find(actorId);
    if (it != characters_.end())
        return it->second;
    CharacterInfo info;
    info.actorId = actorId;
    if (const Actor* actor = database_->actorById(actorId)) {
        info.nameInDatabase = actor->name;
        info.displayName = state_.displayName(actor->name);
        info.portrait = actor->portrait;
        info.isPlayer = actor->isPlayer;
    }
    if (conversation_ && actorId == conversation_->actorId)
        info.node = actorNode_;
    else if (conversation_ && actorId == conversation_->conversantId)
        info.node = conversantNode_;
    return characters_.emplace(actorId, std::move(info)).first->second;
}

std::string ConversationRunner::where(const DialogueEntry& entry, std::string_view part) const {
    const Conversation* c = database_->conversationById(entry.conversationId);
    return "conversation '" + (c ? c->title : std::string("?")) + "' entry " +
           std::to_string(entry.id) + " " + std::string(part) + ", " + entry.file + ":" +
           std::to_string(entry.line);
}

// Collects the listeners as handles before calling one, because a listener may destroy nodes or
// change the component lists walked here.
template <class Call>
void ConversationRunner::notifyListeners(Call call) {
    std::vector<engine::Handle<engine::Component>> listeners;
    std::vector<const engine::Node*> seen;
    for (const auto& handle : {actorNode_, conversantNode_, ownerNode_}) {
        engine::Node* node = handle.get();
        if (!node || std::find(seen.begin(), seen.end(), node) != seen.end())
            continue;
        seen.push_back(node);
        for (const auto& component : node->components()) {
            if (dynamic_cast<ConversationListener*>(component.get()))
                listeners.emplace_back(component.get());
        }
    }
    for (const auto& handle : listeners) {
        engine::Component* component = handle.get();
        // Tested just before the call, so a listener that an earlier one destroyed or disabled is
        // passed over.
        if (component && component->isActiveAndEnabled())
            call(*dynamic_cast<ConversationListener*>(component));
    }
}

}  // namespace dialogue
