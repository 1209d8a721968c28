/*
 * Owns the dialogue parts of the running game and routes layout operations, script functions and
 * outside calls into them. `parts()` builds them on demand: it fetches the database of the current
 * set, attaches the interpreter and sequencer to the World's registry and subscribes handlers that
 * pass the runner's events to the interface. A change of conversation set tears the parts down and
 * builds new ones, carrying running values across, while a reload keeps them and swaps only the
 * database. References from the accessors therefore last only until the set changes.
 */
#include "dialogue/DialogueController.h"

#include <utility>

#include "dialogue/DatabaseLibrary.h"
#include "dialogue/ScriptRegistry.h"
#include "dialogue/SendMessage.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace dialogue {
namespace {

// One handle shared by all controllers, written only in `onCreate` by a controller that finds no
// other live one.
engine::Handle<DialogueController>& registered() {
    static engine::Handle<DialogueController> live;
    return live;
}

// What the next stage's set also declares keeps the value the running stage gave it.
void keepRunningValues(const DialogueState& from, DialogueState& to) {
    // Only names that `to` declares are visited, so values found just in `from` are dropped. With
    // gold running at 25, a new set declaring gold 0 and keys 1 ends up with gold 25 and keys 1.
    DialogueState::Table variables = to.variables();
    for (auto& [name, value] : variables) {
        if (const Variant* running = from.variable(name))
            value = *running;
    }
    DialogueState::QuestTable quests = to.quests();
    for (auto& [name, value] : quests) {
        if (auto running = from.quests().find(name); running != from.quests().end())
            value = running->second;
    }
    DialogueState::ActorTable actors = to.actorFields();
    for (auto& [actor, fields] : actors) {
        for (auto& [field, value] : fields) {
            if (const Variant* running = from.actorField(actor, field))
                value = *running;
        }
    }
    to.replace(std::move(variables), std::move(quests), std::move(actors));
}

}  // namespace

// Declaration order matters: the interpreter is given the state, and the runner the state,
// interpreter and sequencer, so those must be constructed first. Destruction runs in reverse and
// takes the runner away before them.
struct DialogueController::Parts {
    std::shared_ptr<const DialogueDatabase> database;
    DialogueState state;
    ScriptEngine scripts;
    Sequencer sequencer;
    ConversationRunner runner;
    std::vector<engine::Subscription> subscriptions;
    // Databases read before the files were edited: what is on screen may still point into
    // them, so they stay while the controller lives.
    std::vector<std::shared_ptr<const DialogueDatabase>> retired;

    Parts(std::shared_ptr<const DialogueDatabase> db, engine::World& world,
          ScriptEngine::Limits limits)
        : database(db),
          state(db),
          scripts(state, limits),
          sequencer(world),
          runner(db, state, scripts, sequencer) {}
};

const engine::ComponentType& DialogueController::Type() {
    static const engine::ComponentType type =
        engine::describe<DialogueController>("DialogueController")
            .field("conversations", &DialogueController::conversations)
            .field("conversationFiles", &DialogueController::conversationFiles)
            .field("infoLogging", &DialogueController::infoLogging)
            .field("instructionBudget", &DialogueController::instructionBudget)
            .op("StartConversation", &DialogueController::startConversationByTitle)
            .op("StopConversation", &DialogueController::stopConversation)
            .op("ResetDatabase", &DialogueController::resetDatabase)
            .op("SaveSlot", &DialogueController::saveSlotOp)
            .op("LoadSlot", &DialogueController::loadSlotOp)
            .op("DeleteSlot", &DialogueController::deleteSlotOp);
    return type;
}
ENGINE_REGISTER_COMPONENT(DialogueController);

DialogueController::DialogueController() = default;

DialogueController::~DialogueController() {
    releaseParts();
}

// The interpreter and sequencer leave the World's registry before they go, so a function
// registered later never reaches a destroyed interpreter.
void DialogueController::releaseParts() {
    if (!parts_)
        return;
    // The handlers reach back through `parts_`, so they are disconnected before it is emptied.
    parts_->subscriptions.clear();
    // Either the World or its registry may be absent here; then there is nothing to detach from
    // and only the parts are freed.
    if (engine::World* w = world())
        if (ScriptRegistry* registry = w->findSystem<ScriptRegistry>())
            registry->detach(parts_->scripts, parts_->sequencer);
    parts_.reset();
}

DialogueController* DialogueController::instance() {
    return registered().get();
}

ConversationSet DialogueController::conversationSet() const {
    std::filesystem::path folder(conversations);
    if (folder.is_relative())
        folder = engine::contentRoot() / folder;
    return ConversationSet{folder, conversationFiles};
}

// The set is captured by value, so the returned job never touches the controller. `parts()` asks
// for the same `conversationSet()`, so what is read ahead is what it looks up while the fields
// stay unchanged.
std::function<void()> DialogueController::workAhead() const {
    return [set = conversationSet()] { readDatabaseAhead(set); };
}

DialogueController::Parts& DialogueController::parts() {
    if (!parts_) {
        ScriptEngine::Limits limits;
        // Zero or a negative budget keeps the interpreter's own default. The field is read only
        // here, so a later change takes effect when the parts are next built.
        if (instructionBudget > 0)
            limits.instructions = static_cast<std::uint64_t>(instructionBudget);
        parts_ = std::make_unique<Parts>(sharedDatabase(conversationSet()), *world(), limits);
        parts_->runner.setOwnerNode(node());
        registerScriptFunctions(parts_->scripts);
        ScriptRegistry::of(*world()).attach(parts_->scripts, parts_->sequencer);
        // Stores its subscriptions in `parts_`, so it can run only after the assignment above.
        connectInterface(parts_->runner);
    }
    return *parts_;
}

const DialogueDatabase& DialogueController::database() {
    return *parts().database;
}
DialogueState& DialogueController::state() {
    return parts().state;
}
ScriptEngine& DialogueController::scripts() {
    return parts().scripts;
}
Sequencer& DialogueController::sequencer() {
    return parts().sequencer;
}
ConversationRunner& DialogueController::runner() {
    return parts().runner;
}

void DialogueController::onCreate() {
    if (DialogueController* live = instance(); live && live != this) {
        // Makes `onDestroy` skip this copy. The live controller must read the copy's fields before
        // the node is destroyed.
        duplicate_ = true;
        live->takeOverSet(*this);
        node()->destroy();
        return;
    }
    registered() = engine::Handle<DialogueController>(this);
    world()->makePersistent(node());
    parts();
}

void DialogueController::takeOverSet(const DialogueController& arriving) {
    // An equal key means the screen plays the same set, so a running conversation and all values
    // go on untouched.
    if (arriving.conversationSet().key() == conversationSet().key())
        return;
    // A copy, since `releaseParts()` destroys the original. Calling `state()` also builds the
    // parts if there were none, which lets the next lines use `parts_` directly.
    const DialogueState before = state();
    // Stopped while the handlers are still connected, so whatever the runner raises on stopping
    // can still reach the interface.
    parts_->runner.stop();
    parts_->sequencer.stopAll();
    releaseParts();
    conversations = arriving.conversations;
    conversationFiles = arriving.conversationFiles;
    if (infoLogging)
        engine::Log::info("對話資料換成 " + conversationSet().key());
    // `parts()` builds from the fields, so both must already hold the arriving set. The new state
    // starts at its initial values, then takes over the running ones.
    keepRunningValues(before, parts().state);
}

void DialogueController::onUpdate(const engine::FrameTime& time) {
    if (parts_)
        parts_->sequencer.update(time.dt);
}

void DialogueController::onDestroy() {
    if (duplicate_ || !parts_)
        return;
    parts_->runner.stop();
    parts_->sequencer.stopAll();
}

bool DialogueController::startConversation(const std::string& title, engine::Node* actor,
                                           engine::Node* conversant) {
    if (infoLogging)
        engine::Log::info("對話開始: " + title);
    return runner().start(title, actor, conversant);
}

void DialogueController::startConversationByTitle(const std::string& title) {
    startConversation(title);
}

void DialogueController::reloadConversations() {
    if (!parts_)
        return;
    std::shared_ptr<const DialogueDatabase> db = sharedDatabase(conversationSet());
    // The state switches before the runner, so a runner that goes on from its current place finds
    // the new declarations already in the state.
    parts_->retired.push_back(std::exchange(parts_->database, db));
    parts_->state.useDatabase(db);
    parts_->runner.useDatabase(std::move(db));
}

void DialogueController::stopConversation() {
    runner().stop();
}

void DialogueController::resetDatabase() {
    state().reset();
}

bool DialogueController::saveToSlot(int slot) {
    // Built anew on each call, so the slots follow whichever preferences store is installed at
    // that moment.
    SaveSlots slots(engine::Prefs::current().database());
    const bool saved = slots.save(slot, state());
    if (saved && infoLogging)
        engine::Log::info("對話狀態已存入存檔欄位 " + std::to_string(slot));
    return saved;
}

SaveSlots::LoadResult DialogueController::loadFromSlot(int slot) {
    SaveSlots slots(engine::Prefs::current().database());
    return slots.load(slot, state());
}

bool DialogueController::deleteSlot(int slot) {
    SaveSlots slots(engine::Prefs::current().database());
    return slots.remove(slot);
}

DialogueUI* DialogueController::currentInterface() {
    if (engine::Component* c = interface_.get(); c && c->isActiveAndEnabled())
        return dynamic_cast<DialogueUI*>(c);
    DialogueUI* found = world()->findComponent<DialogueUI>();
    // `DialogueUI` is not itself held by handle, so the component behind it is. When nothing was
    // found the cast yields null, the handle is cleared and the next call searches again.
    interface_ = dynamic_cast<engine::Component*>(found);
    return found;
}

void DialogueController::showAlert(const std::string& text, float seconds) {
    if (DialogueUI* ui = currentInterface()) {
        ui->showAlert(text, seconds);
        return;
    }
    engine::Log::warning("沒有對話介面可以顯示提示: " + text);
}

void DialogueController::registerScriptFunctions(ScriptEngine& scripts) {
    scripts.registerTypedFunction("ShowAlert", [this](const std::string& text, double seconds) {
        showAlert(text, static_cast<float>(seconds));
    });
    scripts.registerFunction(
        "SendMessage", [this](const std::vector<Variant>& args, Variant&, std::string& error) {
            // Two or three arguments, the first two text: ("Door", "Open") passes, ("Door", 3) is
            // refused with the message. The third may be of any kind and is passed as an empty
            // Variant when left out.
            if (args.size() < 2 || args.size() > 3 || args[0].kind() != Variant::Kind::Text ||
                args[1].kind() != Variant::Kind::Text) {
                error = "SendMessage takes a node name, an operation and perhaps an argument";
                return false;
            }
            return sendMessage(*world(), args[0].text(), args[1].text(),
                               args.size() == 3 ? args[2] : Variant(), error);
        });
}

void DialogueController::connectInterface(ConversationRunner& runner) {
    // Each handler looks up the interface when its event arrives instead of keeping a pointer, so
    // one that came with a new screen is picked up. With no interface the handler shows nothing.
    auto& subs = parts_->subscriptions;
    subs.emplace_back(runner.started, [this](engine::Node*) {
        if (DialogueUI* ui = currentInterface())
            ui->openConversation();
    });
    subs.emplace_back(runner.lineShown, [this](const Subtitle& line) {
        if (infoLogging)
            engine::Log::debug(line.speaker.displayName + ": " + line.text);
        if (DialogueUI* ui = currentInterface())
            ui->showSubtitle(line);
    });
    subs.emplace_back(runner.menuShown, [this](const std::vector<Response>& responses) {
        if (DialogueUI* ui = currentInterface())
            ui->showResponses(responses, parts_->runner.conversantNode());
    });
    subs.emplace_back(runner.ended, [this](engine::Node*) {
        if (infoLogging)
            engine::Log::info("對話結束");
        if (DialogueUI* ui = currentInterface())
            ui->closeConversation();
    });
}

}  // namespace dialogue
