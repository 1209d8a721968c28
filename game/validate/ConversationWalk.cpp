#include "game/validate/ConversationWalk.h"

#include <set>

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

std::string keyOf(const WalkState& state) {
    std::string key;
    for (const auto& [name, value] : state.variables)
        key += name + '=' + std::to_string(static_cast<int>(value.kind())) + value.toString() + ';';
    for (const auto& [name, quest] : state.quests)
        key += name + ':' + std::to_string(static_cast<int>(quest)) + ';';
    return key;
}

// What reaching one entry did: the functions its script called and the commands its
// sequence plays.
struct Reached {
    std::vector<NotedCall> calls;
    std::vector<dialogue::SequenceCommand> commands;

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

struct ConversationWalk::Impl {
    const StageScreen& screen;
    std::shared_ptr<const dialogue::DialogueDatabase> db;
    dialogue::DialogueState state;
    dialogue::ScriptEngine scripts;
    std::vector<NotedCall> noted;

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
        names.insert("SendMessage");
        for (const std::string& name : names) {
            if (!dialogue::ScriptEngine::acceptsName(name) || scripts.hasFunction(name))
                continue;
            scripts.registerFunction(name, [this, name](const std::vector<dialogue::Variant>& args,
                                                        dialogue::Variant&, std::string&) {
                noted.push_back({name, args});
                return true;
            });
        }
    }

    std::string where(const dialogue::DialogueEntry& e) const {
        const dialogue::Conversation* c = db->conversationById(e.conversationId);
        return c ? entryPlace(*c, e, e.line, "") : e.file + ":" + std::to_string(e.line) + ": ";
    }

    Reached reach(const dialogue::DialogueEntry& e, WalkState& at) {
        state.replace(at.variables, at.quests, {});
        noted.clear();
        scripts.run(e.script, where(e) + "script");
        Reached reached{std::move(noted), dialogue::parseSequence(e.sequence).commands};
        noted.clear();
        at.variables = state.variables();
        at.quests = state.quests();
        return reached;
    }

    // The quiz the entry opened: the chosen note set answered as `answers` says.
    void answerQuiz(WalkState& at, const NoteAnswers& answers) {
        state.replace(at.variables, at.quests, {});
        const std::size_t set = state.asInt("NoteNumber") == 0 ? 0 : 1;
        for (const NoteQuestion& q : screen.noteSets[set])
            state.setQuestState(
                "note" + std::to_string(screen.chapter) + "-" + std::to_string(q.number),
                answers(q.number));
        at.quests = state.quests();
    }

    // The entries a player can go on to, as the dialogue engine picks them: the first link
    // (in order, conditions holding) to a non-player entry, else every player response.
    std::vector<const dialogue::DialogueEntry*> next(const dialogue::DialogueEntry& from,
                                                     const WalkState& at) {
        state.replace(at.variables, at.quests, {});
        std::vector<const dialogue::DialogueEntry*> players;
        for (const dialogue::Link& link : from.links) {
            const dialogue::DialogueEntry* to = db->entry(link);
            if (!to || !scripts.condition(to->conditions, where(*to) + "conditions"))
                continue;
            const dialogue::Actor* speaker = db->actorById(to->speakerId);
            if (!speaker || !speaker->isPlayer)
                return {to};
            players.push_back(to);
        }
        return players;
    }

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

WalkState ConversationWalk::initialState() const {
    const dialogue::DialogueState fresh(impl_->db);
    return {fresh.variables(), fresh.quests()};
}

bool ConversationWalk::hasConversation(const std::string& title) const {
    const dialogue::Conversation* c = impl_->db->conversationByTitle(title);
    return c && c->start();
}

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
        WalkState state;
    };
    std::vector<Step> todo;
    std::set<std::string> seen;
    std::set<std::string> endsSeen;
    const auto startOf = [&](const std::string& conversation, const WalkState& at) {
        const dialogue::Conversation* c = w.db->conversationByTitle(conversation);
        if (c && c->start())
            todo.push_back({c->start(), at});
        return c && c->start();
    };
    const auto end = [&](WalkEnd::Kind kind, const dialogue::DialogueEntry& e, WalkState at) {
        WalkEnd found{kind, w.where(e), std::move(at)};
        if (endsSeen
                .insert(std::to_string(static_cast<int>(kind)) + found.where + keyOf(found.state))
                .second)
            result.ends.push_back(std::move(found));
    };
    startOf(title, from);
    std::size_t steps = 0;
    while (!todo.empty()) {
        Step step = std::move(todo.back());
        todo.pop_back();
        const dialogue::DialogueEntry& e = *step.entry;
        if (!seen.insert(std::to_string(e.conversationId) + '/' + std::to_string(e.id) + '|' +
                         keyOf(step.state))
                 .second)
            continue;
        if (++steps > kMostSteps) {
            result.cut = true;
            break;
        }
        const Reached reached = w.reach(e, step.state);
        const std::vector<std::string> quizzes = reached.messaged(kQuizFunction);
        const bool quiz = reached.called(kQuizFunction) || !quizzes.empty();
        if (quiz)
            w.answerQuiz(step.state, answers);
        const std::vector<const dialogue::DialogueEntry*> onward = w.next(e, step.state);
        for (const dialogue::DialogueEntry* to : onward)
            todo.push_back({to, step.state});
        if (!onward.empty())
            continue;
        if (w.opensReport(reached)) {
            end(WalkEnd::Kind::Report, e, step.state);
        } else if (w.opensReward(reached)) {
            end(WalkEnd::Kind::Reward, e, step.state);
        } else if (quiz) {
            // The notebook plays its trigger when it closes.
            if (!startOf(w.triggerConversation({}, true), step.state))
                end(WalkEnd::Kind::Stopped, e, step.state);
        } else {
            bool handedOver = false;
            for (const std::string& node : reached.messaged("Use")) {
                if (handedOver || !w.hasTrigger(node))
                    continue;
                handedOver = true;
                const std::string conversation = w.triggerConversation(node, false);
                if (conversation.empty())
                    end(WalkEnd::Kind::Reward, e, step.state);  // on to the next screen
                else if (!startOf(conversation, step.state))
                    end(WalkEnd::Kind::Stopped, e, step.state);
            }
            if (!handedOver)
                end(WalkEnd::Kind::Stopped, e, step.state);
        }
    }
    return result;
}

}  // namespace game
