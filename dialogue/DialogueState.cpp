/*
 * Holds the running variables, quest states and actor fields, seeded from the database's initial
 * values and changed from there by the setters. Typed readers never fail: a missing or unsuitable
 * value reads as zero, false or empty text, with one warning per name and reading. Writes may add
 * names the database does not declare. `reset`, `replace` and `useDatabase` exchange whole tables,
 * so pointers returned by the lookups must not be kept across them.
 */
#include "dialogue/DialogueState.h"

#include <cmath>

#include "engine/core/Log.h"

namespace dialogue {

DialogueState::DialogueState(std::shared_ptr<const DialogueDatabase> database)
    : database_(std::move(database)) {
    reset();
}

// `emplace` keeps the first value when a name is listed twice. An actor without fields still gets
// an empty table. Names added while running disappear, but the record of warnings already given
// stays.
void DialogueState::reset() {
    variables_.clear();
    quests_.clear();
    actorFields_.clear();
    for (const VariableDefinition& v : database_->variables)
        variables_.emplace(v.name, v.initial);
    for (const QuestDefinition& q : database_->quests)
        quests_.emplace(q.name, q.initial);
    for (const Actor& a : database_->actors) {
        Table& fields = actorFields_[a.name];
        for (const auto& [name, value] : a.fields)
            fields.emplace(name, value);
    }
}

const Variant* DialogueState::variable(std::string_view name) const {
    auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : &it->second;
}

// Only NaN and infinities are refused; the setters then return false and leave the old value in
// place.
bool DialogueState::storable(std::string_view owner, std::string_view name,
                             const Variant& value) const {
    if (value.kind() != Variant::Kind::Number || std::isfinite(value.number()))
        return true;
    engine::Log::error("對話狀態拒絕存入 " + std::string(owner) + " '" + std::string(name) +
                       "': a non-finite number (" + value.toString() + ")");
    return false;
}

bool DialogueState::setVariable(std::string_view name, Variant value) {
    if (!storable("variable", name, value))
        return false;
    auto it = variables_.find(name);
    if (it == variables_.end())
        variables_.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
    return true;
}

// `insert` reports whether the key was new, so a script that reads the same bad name every time
// logs it once.
void DialogueState::reportOnce(std::string_view key, const std::string& message) const {
    if (reported_.insert(std::string(key)).second)
        engine::Log::warning(message);
}

// An empty value counts as missing. The key joins name and reading, so gold read as "0" and as
// "false" warns twice, while `asInt` and `asNumber` share the "0" warning.
const Variant* DialogueState::present(std::string_view name, std::string_view readAs) const {
    const Variant* v = variable(name);
    if (!v || v->isEmpty()) {
        reportOnce(std::string(name) + "\n" + std::string(readAs),
                   "對話變數 '" + std::string(name) + "' 不存在，讀作 " + std::string(readAs));
        return nullptr;
    }
    return v;
}

// Looks only for absent names: a variable that exists but holds an empty value passes without a
// warning.
void DialogueState::reportMissing(std::string_view name) const {
    if (!variable(name))
        present(name, "nil");
}

std::int64_t DialogueState::asInt(std::string_view name) const {
    const Variant* v = present(name, "0");
    if (!v)
        return 0;
    if (v->kind() == Variant::Kind::Int)
        return v->integer();
    const double d = v->number();
    // Whole numbers convert, so 3.0 reads as 3 while 2.5 falls through to 0. The bound stays below
    // the 64-bit limit of about 9.22e18, which keeps the cast defined; NaN and infinities fail the
    // test too.
    if (v->kind() == Variant::Kind::Number && std::nearbyint(d) == d && std::abs(d) < 9e18)
        return static_cast<std::int64_t>(d);
    reportOnce(std::string(name) + "\nint", "對話變數 '" + std::string(name) + "' 是" +
                                                std::string(Variant::kindName(v->kind())) +
                                                "，不是整數，讀作 0");
    return 0;
}

bool DialogueState::asBool(std::string_view name) const {
    const Variant* v = present(name, "false");
    if (!v)
        return false;
    // No conversion by truthiness: an integer 1 is reported and reads as false.
    if (v->kind() == Variant::Kind::Bool)
        return v->boolean();
    reportOnce(std::string(name) + "\nbool", "對話變數 '" + std::string(name) + "' 是" +
                                                 std::string(Variant::kindName(v->kind())) +
                                                 "，不是布林值，讀作 false");
    return false;
}

double DialogueState::asNumber(std::string_view name) const {
    const Variant* v = present(name, "0");
    if (!v)
        return 0;
    if (v->kind() == Variant::Kind::Int || v->kind() == Variant::Kind::Number)
        return v->number();
    reportOnce(std::string(name) + "\nnumber", "對話變數 '" + std::string(name) + "' 是" +
                                                   std::string(Variant::kindName(v->kind())) +
                                                   "，不是數字，讀作 0");
    return 0;
}

std::string DialogueState::asText(std::string_view name) const {
    const Variant* v = present(name, "空字串");
    // Any kind is accepted and turned into text, so there is no wrong-kind warning here.
    return v ? v->toString() : std::string();
}

QuestState DialogueState::questState(std::string_view name) const {
    auto it = quests_.find(name);
    if (it != quests_.end())
        return it->second;
    reportOnce(std::string(name) + "\nquest",
               "任務 '" + std::string(name) + "' 不存在，讀作 unassigned");
    return QuestState::Unassigned;
}

// An undeclared quest is simply added, after which `questState` finds it and no longer warns.
void DialogueState::setQuestState(std::string_view name, QuestState state) {
    auto it = quests_.find(name);
    if (it == quests_.end())
        quests_.emplace(std::string(name), state);
    else
        it->second = state;
}

const Variant* DialogueState::actorField(std::string_view actor, std::string_view field) const {
    auto a = actorFields_.find(actor);
    if (a == actorFields_.end())
        return nullptr;
    auto f = a->second.find(field);
    return f == a->second.end() ? nullptr : &f->second;
}

bool DialogueState::setActorField(std::string_view actor, std::string_view field, Variant value) {
    if (!storable("actor field", field, value))
        return false;
    auto a = actorFields_.find(actor);
    // An unknown actor gets a table of its own, so fields can be set for names the database does
    // not list.
    if (a == actorFields_.end())
        a = actorFields_.emplace(std::string(actor), Table{}).first;
    auto f = a->second.find(field);
    if (f == a->second.end())
        a->second.emplace(std::string(field), std::move(value));
    else
        f->second = std::move(value);
    return true;
}

std::string DialogueState::displayName(std::string_view actor) const {
    const Variant* v = actorField(actor, kDisplayNameField);
    // A display name that is missing, empty or not text falls back to the actor's name, so callers
    // always get something to show.
    if (v && v->kind() == Variant::Kind::Text && !v->text().empty())
        return v->text();
    return std::string(actor);
}

// Nothing is merged or checked: names missing from the given tables are gone afterwards.
void DialogueState::replace(Table variables, QuestTable quests, ActorTable actorFields) {
    variables_ = std::move(variables);
    quests_ = std::move(quests);
    actorFields_ = std::move(actorFields);
}

}  // namespace dialogue

namespace dialogue {

void DialogueState::useDatabase(std::shared_ptr<const DialogueDatabase> database) {
    // Starts from the new initial values and lays every running value over them. With gold running
    // at 25, files that now say gold 5 and add keys 1 give gold 25 and keys 1; the 5 shows only
    // after `reset`. Names the new files dropped are kept, unlike in a change of set.
    DialogueState fresh(database);
    for (auto& [name, value] : variables_)
        fresh.variables_[name] = value;
    for (auto& [name, state] : quests_)
        fresh.quests_[name] = state;
    for (auto& [actor, fields] : actorFields_) {
        for (auto& [field, value] : fields)
            fresh.actorFields_[actor][field] = value;
    }
    // Moved only now because `fresh` needed its own copy. The tables are taken over one by one, so
    // the record of given warnings survives.
    database_ = std::move(database);
    variables_ = std::move(fresh.variables_);
    quests_ = std::move(fresh.quests_);
    actorFields_ = std::move(fresh.actorFields_);
}

}  // namespace dialogue
