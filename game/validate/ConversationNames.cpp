/*
 * Checks what conversations name outside themselves: quests, functions and message targets. Sets
 * with the same key are grouped so that each group is examined once, against the screens that play
 * it. Scripts are not run; their names are extracted and compared with the case catalogue, the
 * component registry, the screens and a live script environment. That environment is built once
 * and shared by all sets, and its answers are cached.
 */
#include "game/validate/ConversationNames.h"

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "dialogue/DialogueController.h"
#include "dialogue/SequenceCommand.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/data/CatalogueShape.h"
#include "game/validate/CardAwards.h"
#include "game/validate/ScriptNames.h"
#include "game/validate/SequenceTargets.h"

namespace game {
namespace {

std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

// The report pattern carries no chapter, so the largest row count is the limit: with rows of 3, 5
// and 4 it would be 5. The table must not be empty, as the result of max_element is dereferenced.
int mostReportQuestions() {
    return *std::max_element(CatalogueShape::kCaseRows.begin(), CatalogueShape::kCaseRows.end());
}

// Asks a dialogue controller which global names scripts can call: the sandbox's own, the
// dialogue engine's and those the game offers.
class FunctionProbe {
  public:
    explicit FunctionProbe(const dialogue::ConversationSet& set) {
        // An existing controller is used as it is, and the given set then plays no part. Otherwise
        // one is created in a private world.
        controller_ = dialogue::DialogueController::instance();
        if (controller_)
            return;
        engine::Node* node = world_.createNode("Dialogue Manager");
        // The node stays inactive until the folder and files are filled in, so that the controller
        // is not activated with empty fields.
        node->setActive(false);
        controller_ = node->addComponent<dialogue::DialogueController>();
        controller_->conversations = set.folder.string();
        controller_->conversationFiles = set.files;
        node->setActive(true);
    }

    // `name` is a global ("ShowAlert") or a function of a global table ("os.execute").
    bool callable(const std::string& name) {
        // A name is entered as not callable and corrected by the first lookup; later lookups
        // return the stored answer.
        auto [it, fresh] = known_.emplace(name, false);
        if (fresh) {
            // The sandbox's libraries are read-only views (userdata) of their tables.
            const std::size_t dot = name.find('.');
            const std::string kind =
                dot == std::string::npos ? "" : "type(" + name.substr(0, dot) + ")";
            const std::string table =
                kind.empty() ? ""
                             : "(" + kind + " == \"table\" or " + kind + " == \"userdata\") and ";
            // For "os.execute" the condition first asks whether os is a table or userdata and only
            // then looks inside it. Without that guard, indexing a missing global would raise a
            // script error instead of giving false. A plain name such as "ShowAlert" needs only
            // the function test.
            it->second = controller_->scripts().condition(
                table + "type(" + name + ") == \"function\"", "casebook validate");
        }
        return it->second;
    }

  private:
    // Holds the node made by the constructor, so it has to live as long as controller_ is used.
    engine::World world_;
    dialogue::DialogueController* controller_ = nullptr;
    std::map<std::string, bool> known_;
};

bool declaresOp(const engine::ScannedNode& node, const std::string& op) {
    for (const engine::ScannedComponent& c : node.components) {
        const engine::ComponentType* type = engine::ComponentRegistry::find(c.type);
        // A component whose type is not registered gives null and is passed over.
        if (type && type->findOp(op))
            return true;
    }
    return false;
}

bool anyTypeDeclares(const std::string& op) {
    for (const engine::ComponentType* type : engine::ComponentRegistry::all()) {
        if (type->findOp(op))
            return true;
    }
    return false;
}

// Examines one set against all the screens that play it. It keeps references to the set, the
// screen list, the probe and the message list, so these must stay in place while it runs.
class SetChecker {
  public:
    SetChecker(const dialogue::NamedConversationSet& named,
               const std::vector<const engine::ScannedLayout*>& screens, FunctionProbe& probe,
               std::vector<std::string>& out)
        : named_(named), screens_(screens), probe_(probe), out_(out) {}

    void run() {
        // Loading problems are the dialogue check's.
        const dialogue::DialogueDatabase& db = named_.database();
        // The quests come first because checkCode looks them up in declared_. A declared quest is
        // still reported when its name follows a game pattern with a number outside the catalogue.
        for (const dialogue::QuestDefinition& q : db.quests) {
            declared_.insert(q.name);
            if (std::string why = gameQuestProblem(q.name); !why.empty())
                out_.push_back(at(q.file, q.line) + "quest '" + q.name + "': " + why);
        }
        for (const dialogue::Conversation& c : db.conversations) {
            for (const dialogue::DialogueEntry& e : c.entries) {
                const std::string entry =
                    "conversation '" + c.title + "' entry " + std::to_string(e.id);
                checkCode(e.conditions, at(e.file, e.conditionsLine) + entry + " conditions: ");
                checkCode(e.script, at(e.file, e.scriptLine) + entry + " script: ");
                for (const dialogue::SequenceCommand& command :
                     dialogue::parseSequence(e.sequence).commands) {
                    // Messages with fewer than two arguments have no operation to look up and are
                    // passed over here.
                    if (command.name == "SendMessage" && command.args.size() >= 2)
                        checkTarget(command.args[0], command.args[1],
                                    at(e.file, e.sequenceLine) + entry + " sequence: ");
                }
            }
        }
        checkSequenceTargets(db, screens_, out_);
        checkCardAwards(db, out_);
    }

  private:
    void checkCode(const std::string& code, const std::string& where) {
        if (code.empty())
            return;
        const ScriptNames names = scriptNames(code);
        for (const std::string& quest : names.quests) {
            // The catalogue test comes before the declaration test, so an impossible number gives
            // that reason alone. A quest that is not declared is accepted if the game writes it.
            if (std::string why = gameQuestProblem(quest); !why.empty())
                out_.push_back(where + "quest '" + quest + "': " + why);
            else if (!declared_.count(quest) && !gameWritesQuest(quest))
                out_.push_back(where + "quest '" + quest +
                               "' is declared in no file of this set and the game does not "
                               "write it");
        }
        for (const std::string& call : names.calls) {
            // The screens are searched only when the probe does not know the function. One screen
            // that offers it is enough.
            if (!probe_.callable(call) && !aScreenOffers(call))
                out_.push_back(where + "no function '" + call +
                               "': neither the dialogue engine nor a component on a screen "
                               "that plays this set offers it");
        }
        // What reaches files or the system (os., io.) is not there for scripts.
        for (const std::string& call : names.tableCalls) {
            // Functions inside tables are asked of the probe alone, as components on screens are
            // searched for plain names only.
            if (!probe_.callable(call))
                out_.push_back(where + "no function '" + call +
                               "': the dialogue engine's scripts have no such function");
        }
        for (const auto& [node, op] : names.messages)
            checkTarget(node, op, where);
    }

    bool aScreenOffers(const std::string& function) const {
        bool offered = false;
        for (const engine::ScannedLayout* screen : screens_) {
            screen->forEachNode([&](const engine::ScannedNode& n) {
                for (const engine::ScannedComponent& c : n.components) {
                    const engine::ComponentType* type = engine::ComponentRegistry::find(c.type);
                    offered =
                        offered || (type && std::find(type->scriptFunctions.begin(),
                                                      type->scriptFunctions.end(),
                                                      function) != type->scriptFunctions.end());
                }
            });
        }
        return offered;
    }

    void checkTarget(const std::string& node, const std::string& op, const std::string& where) {
        const std::string call = "SendMessage(" + node + ", " + op + "): ";
        // An operation unknown to all component types is reported once and ends the check, rather
        // than once for each screen.
        if (!anyTypeDeclares(op)) {
            out_.push_back(where + call + "no component declares the operation '" + op + "'");
            return;
        }
        // Unlike a function, a target has to exist on each screen that plays the set, so two
        // screens without it give two messages. The node's name and the operation must be met by
        // the same node.
        for (const engine::ScannedLayout* screen : screens_) {
            bool found = false;
            screen->forEachNode([&](const engine::ScannedNode& n) {
                found = found || (n.name == node && declaresOp(n, op));
            });
            if (!found)
                out_.push_back(where + call + "screen " + screen->name + " has no node '" + node +
                               "' with a component that declares '" + op + "'");
        }
    }

    const dialogue::NamedConversationSet& named_;
    const std::vector<const engine::ScannedLayout*>& screens_;
    FunctionProbe& probe_;
    std::vector<std::string>& out_;
    std::set<std::string> declared_;
};

}  // namespace

// Returns why the game could not write a quest of this name, or an empty text. Empty also covers
// names that follow neither pattern, so it does not mean that the game writes the quest. For
// "note2-4", chapter 2 is looked up at index 1 of the case rows, and 4 must not exceed the count
// found there.
std::string gameQuestProblem(const std::string& quest) {
    static const std::regex note(R"(note(\d+)-(\d+))");
    static const std::regex report(R"(report00(\d+))");
    std::smatch m;
    if (std::regex_match(quest, m, note)) {
        // At most three digits are converted, because stoi throws on a number too long for an int.
        const int chapter = std::stoi(m[1].str().substr(0, 3));
        // This range test has to come before the lookup below, which uses chapter - 1 as an index.
        if (chapter < 1 || chapter > CatalogueShape::kChapterCount)
            return "there is no chapter " + m[1].str() + ", so the note quiz never writes it";
        const int notes = CatalogueShape::kCaseRows[static_cast<std::size_t>(chapter - 1)];
        const int number = std::stoi(m[2].str().substr(0, 3));
        if (number < 1 || number > notes)
            return "chapter " + std::to_string(chapter) + " has notes 1 to " +
                   std::to_string(notes) + ", so the note quiz never writes it";
        return {};
    }
    // The two zeros belong to the fixed part: "report003" is question 3 and "report0012" is
    // question 12.
    if (std::regex_match(quest, m, report)) {
        const int question = std::stoi(m[1].str().substr(0, 3));
        if (question < 1 || question > mostReportQuestions())
            return "a case report has questions 1 to " + std::to_string(mostReportQuestions()) +
                   ", so it never writes it";
    }
    return {};
}

bool gameWritesQuest(const std::string& quest) {
    static const std::regex pattern(R"(note\d+-\d+|report00\d+)");
    // Both halves are needed: the pattern rules out ordinary quest names, for which
    // gameQuestProblem is empty as well, and the second test rules out numbers beyond the
    // catalogue.
    return std::regex_match(quest, pattern) && gameQuestProblem(quest).empty();
}

std::vector<std::string> checkConversationNames(
    const std::vector<dialogue::NamedConversationSet>& sets,
    const std::vector<engine::ScannedLayout>& layouts) {
    std::vector<std::string> problems;
    // The probe below is built from the first set, so an empty list has to return before it.
    if (sets.empty())
        return problems;
    FunctionProbe probe(sets.front().set);
    std::map<std::string, std::vector<const engine::ScannedLayout*>> screensOfSet;
    std::vector<const dialogue::NamedConversationSet*> distinct;
    for (const dialogue::NamedConversationSet& named : sets) {
        auto& screens = screensOfSet[named.set.key()];
        // Must be tested before the loop below fills the list: an empty list marks a key that has
        // no screens yet, while a later set with the same key only adds its screen.
        if (screens.empty())
            distinct.push_back(&named);
        for (const engine::ScannedLayout& layout : layouts) {
            if (layout.name == named.screen)
                screens.push_back(&layout);
        }
    }
    // Runs after the grouping is complete, so each checker sees all the screens of its set and not
    // just those found so far.
    for (const dialogue::NamedConversationSet* named : distinct)
        SetChecker(*named, screensOfSet[named->set.key()], probe, problems).run();
    return problems;
}

}  // namespace game
