/*
 * Explores a stage's dialogue depth first, using a stack of entries that are each paired with the
 * variables and quest states they are reached with. For each step it runs the entry's script,
 * answers a quiz if one opened, then follows the links whose conditions hold; a step with nowhere
 * to go is classified as an end or continues in another conversation. All scripts and conditions
 * share one dialogue state, so the step's own values must be loaded before anything reads them.
 * Equal states are stored once and compared by address, which lets the walk recognise a step it
 * has already taken and get out of loops.
 */
#include "game/validate/ConversationWalk.h"

#include <map>
#include <set>
#include <tuple>

#include "dialogue/ScriptEngine.h"
#include "dialogue/SequenceCommand.h"
#include "game/validate/EntryPlace.h"
#include "game/validate/ScriptNames.h"

namespace game {
namespace {

// Far beyond what a stage's conversations need (a few thousand steps with every choice taken);
// a walk that gets there follows choices that multiply without end.
constexpr std::size_t kMostSteps = 200000;

constexpr const char* kQuizFunction = "DoNote";
constexpr const char* kReportFunction = "transitionAnim";
constexpr const char* kReportCurtain = "P";

// A call the entry's script made of one of the game's functions.
struct NotedCall {
    std::string name;
    std::vector<dialogue::Variant> args;
};

bool isTrue(const std::string& text) {
    return text == "true" || text == "True" || text == "TRUE";
}

// Builds the text under which a state is stored. The value's kind is part of it because the number
// 1 and the text "1" may print alike yet behave differently in a condition.
std::string keyOf(const WalkState& state) {
    std::string key;
    for (const auto& [name, value] : state.variables)
        key += name + '=' + std::to_string(static_cast<int>(value.kind())) + value.toString() + ';';
    for (const auto& [name, quest] : state.quests)
        key += name + ':' + std::to_string(static_cast<int>(quest)) + ';';
    return key;
}

// A state of a walk, kept once: equal states share one frame, so a step is told apart by its
// entry and its frame's address.
using Frame = WalkState;
using FramePtr = std::shared_ptr<const Frame>;

// What reaching one entry did: the functions its script called and the commands its
// sequence plays.
struct Reached {
    std::vector<NotedCall> calls;
    std::vector<dialogue::SequenceCommand> commands;

    // Looks at script calls only; a SendMessage in the sequence has to be asked for through
    // messaged().
    bool called(const std::string& name) const {
        for (const NotedCall& c : calls) {
            if (c.name == name)
                return true;
        }
        return false;
    }
    // SendMessage(node, op, ...) by the script or the sequence: the nodes it goes to.
    std::vector<std::string> messaged(const std::string& op) const {
        std::vector<std::string> nodes;
        for (const NotedCall& c : calls) {
            // The size test comes first because the script decides how many arguments it passes,
            // and a call with fewer than two has no operation to compare.
            if (c.name == "SendMessage" && c.args.size() >= 2 && c.args[1].text() == op)
                nodes.push_back(c.args[0].text());
        }
        for (const dialogue::SequenceCommand& c : commands) {
            if (c.name == "SendMessage" && c.args.size() >= 2 && c.args[1] == op)
                nodes.push_back(c.args[0]);
        }
        return nodes;
    }
};

}  // namespace

// Member order matters: `state` is built from `db` and `scripts` from `state`. The database is
// copied in, but the screen is held by reference and must outlive the walk. The registered
// functions capture `this`, so an Impl must stay at one address, which the owning unique_ptr
// ensures.
struct ConversationWalk::Impl {
    const StageScreen& screen;
    std::shared_ptr<const dialogue::DialogueDatabase> db;
    dialogue::DialogueState state;
    dialogue::ScriptEngine scripts;
    std::vector<NotedCall> noted;
    std::map<std::string, FramePtr> frames;
    FramePtr loaded;  // the frame the dialogue state holds, unless a script changed it since

    Impl(const StageScreen& s, const dialogue::DialogueDatabase& database)
        : screen(s),
          db(std::make_shared<const dialogue::DialogueDatabase>(database)),
          state(db),
          scripts(state) {
        standInForTheGame();
    }

    // Every function the set's scripts and conditions call becomes one that only notes the
    // call: the walk needs to know what a script asks of the game, not to do it.
    void standInForTheGame() {
        std::set<std::string> names;
        for (const dialogue::Conversation& c : db->conversations) {
            for (const dialogue::DialogueEntry& e : c.entries) {
                for (const std::string& code : {e.script, e.conditions}) {
                    for (const std::string& call : scriptNames(code).calls)
                        names.insert(call);
                }
            }
        }
        // Added by hand so that it is noted even when the name scan finds no use of it.
        names.insert("SendMessage");
        for (const std::string& name : names) {
            // A function the script engine already has keeps its real behaviour, so its calls are
            // not noted.
            if (!dialogue::ScriptEngine::acceptsName(name) || scripts.hasFunction(name))
                continue;
            scripts.registerFunction(name, [this, name](const std::vector<dialogue::Variant>& args,
                                                        dialogue::Variant&, std::string&) {
                // The result argument is left untouched and the call reports success, so the
                // script carries on as if the game had obeyed.
                noted.push_back({name, args});
                return true;
            });
        }
    }

    std::string where(const dialogue::DialogueEntry& e) const {
        const dialogue::Conversation* c = db->conversationById(e.conversationId);
        return c ? entryPlace(*c, e, e.line, "") : e.file + ":" + std::to_string(e.line) + ": ";
    }

    // The one frame of this state.
    FramePtr intern(WalkState at) {
        // The key has to be taken before `at` is moved from. Frames are never dropped while the
        // walk object lives, so a raw frame address stays valid and is not reused for another
        // state.
        std::string key = keyOf(at);
        auto [it, fresh] = frames.try_emplace(std::move(key));
        if (fresh)
            it->second = std::make_shared<const Frame>(std::move(at));
        return it->second;
    }

    // Puts the frame's values into the dialogue state the scripts see.
    void load(const FramePtr& frame) {
        // Comparing pointers is enough, since equal states share a frame.
        if (loaded == frame)
            return;
        state.replace(frame->variables, frame->quests, {});
        loaded = frame;
    }

    // Must follow every change made to the dialogue state, or `loaded` would name a frame whose
    // values are gone. A script that changed nothing gets its old frame back, so the step still
    // counts as the same one.
    FramePtr afterChange() {
        loaded = intern({state.variables(), state.quests()});
        return loaded;
    }

    // Runs the entry's script on the values in `at` and moves `at` on to the resulting frame;
    // without a script `at` stays as it is. The sequence is only parsed, not played.
    Reached reach(const dialogue::DialogueEntry& e, FramePtr& at) {
        // Conditions tested in next() may have noted calls too; without this they would be
        // credited to the current entry.
        noted.clear();
        if (!e.script.empty()) {
            load(at);
            scripts.run(e.script, where(e) + "script");
            at = afterChange();
        }
        Reached reached{std::move(noted), dialogue::parseSequence(e.sequence).commands};
        noted.clear();
        return reached;
    }

    // The quiz the entry opened: the chosen note set answered as `answers` says.
    void answerQuiz(FramePtr& at, const NoteAnswers& answers) {
        load(at);
        // Zero picks the first note set and any other number the second. With chapter 1 and
        // question 9, the quest written below is "note1-9".
        const std::size_t set = state.asInt("NoteNumber") == 0 ? 0 : 1;
        for (const NoteQuestion& q : screen.noteSets[set])
            state.setQuestState(
                "note" + std::to_string(screen.chapter) + "-" + std::to_string(q.number),
                answers(q.number));
        at = afterChange();
    }

    // The entries a player can go on to, as the dialogue engine picks them: the first link
    // (in order, conditions holding) to a non-player entry, else every player response.
    std::vector<const dialogue::DialogueEntry*> next(const dialogue::DialogueEntry& from,
                                                     const FramePtr& at) {
        load(at);
        std::vector<const dialogue::DialogueEntry*> players;
        for (const dialogue::Link& link : from.links) {
            const dialogue::DialogueEntry* to = db->entry(link);
            if (!to || !scripts.condition(to->conditions, where(*to) + "conditions"))
                continue;
            const dialogue::Actor* speaker = db->actorById(to->speakerId);
            // A target whose speaker is unknown counts as non-player. Returning here drops the
            // player responses gathered so far: with links to player A, then non-player B, only B
            // is followed.
            if (!speaker || !speaker->isPlayer)
                return {to};
            players.push_back(to);
        }
        return players;
    }

    // Finds the first matching conversation in the screen's order. With `notebook` set, `node` is
    // ignored. An empty result covers both no match and a match without a title.
    std::string triggerConversation(const std::string& node, bool notebook) const {
        for (const StartedConversation& s : screen.started) {
            if (notebook ? s.onNotebook : s.node == node)
                return s.title;
        }
        return {};
    }

    bool hasTrigger(const std::string& node) const {
        bool found = false;
        screen.layout->forEachNode([&](const engine::ScannedNode& n) {
            for (const engine::ScannedComponent& c : n.components)
                found = found || (n.name == node && c.type == "DialogueTrigger");
        });
        return found;
    }

    // Falls back to the name "Panel_Reward" when the screen names no panel. Only a command with
    // exactly two arguments counts, and hiding the panel does not.
    bool opensReward(const Reached& r) const {
        const std::string panel = screen.rewardPanel.empty() ? "Panel_Reward" : screen.rewardPanel;
        for (const dialogue::SequenceCommand& c : r.commands) {
            if (c.name == "SetActive" && c.args.size() == 2 && c.args[0] == panel &&
                isTrue(c.args[1]))
                return true;
        }
        return false;
    }

    bool opensReport(const Reached& r) const {
        for (const NotedCall& c : r.calls) {
            if (c.name == kReportFunction && !c.args.empty() && c.args[0].text() == kReportCurtain)
                return true;
        }
        return false;
    }
};

ConversationWalk::ConversationWalk(const StageScreen& screen, const dialogue::DialogueDatabase& db)
    : impl_(std::make_unique<Impl>(screen, db)) {}

ConversationWalk::~ConversationWalk() = default;

// Reads from a new dialogue state, because the shared one holds whatever the last walk left in it.
WalkState ConversationWalk::initialState() const {
    const dialogue::DialogueState fresh(impl_->db);
    return {fresh.variables(), fresh.quests()};
}

bool ConversationWalk::hasConversation(const std::string& title) const {
    const dialogue::Conversation* c = impl_->db->conversationByTitle(title);
    return c && c->start();
}

// The first conversation started by either trigger wins, in the screen's order.
std::string ConversationWalk::startingConversation() const {
    for (const StartedConversation& s : impl_->screen.started) {
        if (s.trigger == "Start" || s.trigger == "Enable")
            return s.title;
    }
    return {};
}

WalkResult ConversationWalk::walk(const std::string& title, const WalkState& from,
                                  const NoteAnswers& answers) {
    Impl& w = *impl_;
    WalkResult result;
    struct Step {
        const dialogue::DialogueEntry* entry;
        FramePtr frame;
    };
    std::vector<Step> todo;
    // An entry is walked again when it is reached with other values. A loop that changes nothing
    // ends at its second visit; one that raises a counter makes a new frame each round and is
    // stopped only by kMostSteps.
    std::set<std::tuple<int, int, const Frame*>> seen;
    std::set<std::tuple<int, std::string, const Frame*>> endsSeen;
    // Queues the conversation's first entry and tells whether there was one, so that callers can
    // record a dead end instead.
    const auto startOf = [&](const std::string& conversation, const FramePtr& at) {
        const dialogue::Conversation* c = w.db->conversationByTitle(conversation);
        if (c && c->start())
            todo.push_back({c->start(), at});
        return c && c->start();
    };
    const auto end = [&](WalkEnd::Kind kind, const dialogue::DialogueEntry& e, const FramePtr& at) {
        const std::string where = w.where(e);
        if (endsSeen.emplace(static_cast<int>(kind), where, at.get()).second)
            result.ends.push_back({kind, where, *at});
    };
    startOf(title, w.intern(from));
    std::size_t steps = 0;
    while (!todo.empty()) {
        // Taken from the back, so the last link pushed is explored first, and the ends come out in
        // that order. The step is moved out before the pushes below can reallocate the stack.
        Step step = std::move(todo.back());
        todo.pop_back();
        const dialogue::DialogueEntry& e = *step.entry;
        if (!seen.emplace(e.conversationId, e.id, step.frame.get()).second)
            continue;
        // Repeats were skipped above and do not count. The ends found before the cut are kept.
        if (++steps > kMostSteps) {
            result.cut = true;
            break;
        }
        // The script runs before next() because it may set the very variables the links'
        // conditions read. `step.frame` is updated in place, so the following entries inherit the
        // result.
        const Reached reached = w.reach(e, step.frame);
        const std::vector<std::string> quizzes = reached.messaged(kQuizFunction);
        const bool quiz = reached.called(kQuizFunction) || !quizzes.empty();
        // Answered before the links are chosen, so conditions on the note quests see the answers.
        if (quiz)
            w.answerQuiz(step.frame, answers);
        const std::vector<const dialogue::DialogueEntry*> onward = w.next(e, step.frame);
        for (const dialogue::DialogueEntry* to : onward)
            todo.push_back({to, step.frame});
        // While the conversation can go on, a report, reward or hand-over by this entry is not
        // treated as an end; only the quiz has had its effect.
        if (!onward.empty())
            continue;
        // The order is a ranking: an entry that opens both the report and the reward panel ends as
        // Report, and a "Use" message counts only when none of the earlier cases applies.
        if (w.opensReport(reached)) {
            end(WalkEnd::Kind::Report, e, step.frame);
        } else if (w.opensReward(reached)) {
            end(WalkEnd::Kind::Reward, e, step.frame);
        } else if (quiz) {
            // The notebook plays its trigger when it closes.
            if (!startOf(w.triggerConversation({}, true), step.frame))
                end(WalkEnd::Kind::Stopped, e, step.frame);
        } else {
            bool handedOver = false;
            for (const std::string& node : reached.messaged("Use")) {
                // Only the first messaged node that has a DialogueTrigger takes over; nodes
                // without one are passed by.
                if (handedOver || !w.hasTrigger(node))
                    continue;
                handedOver = true;
                const std::string conversation = w.triggerConversation(node, false);
                // A trigger without a conversation title is a way forward, while a title that
                // cannot be started is a dead end.
                if (conversation.empty())
                    end(WalkEnd::Kind::Reward, e, step.frame);  // on to the next screen
                else if (!startOf(conversation, step.frame))
                    end(WalkEnd::Kind::Stopped, e, step.frame);
            }
            if (!handedOver)
                end(WalkEnd::Kind::Stopped, e, step.frame);
        }
    }
    return result;
}

}  // namespace game
