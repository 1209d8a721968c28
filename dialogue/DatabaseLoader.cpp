#include "dialogue/DatabaseLoader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace dialogue {
namespace detail {

struct RawLink {
    std::string conversation;  // empty: the entry's own conversation
    int entry = 0;
    int line = 0;
};

struct RawEntry {
    DialogueEntry entry;
    std::string speaker;  // empty: the conversation's conversant
    int speakerLine = 0;
    std::vector<RawLink> links;
};

struct RawConversation {
    Conversation conversation;
    std::string actor;
    std::string conversant;
    int actorLine = 0;
    int conversantLine = 0;
    std::vector<RawEntry> entries;
};

struct RawDatabase {
    std::optional<int> version;
    std::string versionWhere;
    std::vector<Actor> actors;
    std::vector<VariableDefinition> variables;
    std::vector<QuestDefinition> quests;
    std::vector<RawConversation> conversations;
};

}  // namespace detail

namespace {

using detail::RawConversation;
using detail::RawDatabase;
using detail::RawEntry;
using detail::RawLink;

std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

// Block scalars ("|") end in a line break the writer did not mean as part of the line.
std::string withoutTrailingBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::optional<std::int64_t> parseInteger(const std::string& s) {
    std::int64_t value = 0;
    const char* begin = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return std::nullopt;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !in.eof())
        return std::nullopt;
    return value;
}

// Reads one file's YAML into the raw lists, recording every problem.
class FileReader {
  public:
    FileReader(std::string file, RawDatabase& raw, std::vector<std::string>& errors)
        : file_(std::move(file)), raw_(raw), errors_(errors) {}

    void read(const YAML::Node& root) {
        if (root.IsNull())
            return;
        if (!root.IsMap()) {
            fail(root,
                 "a conversation file is a mapping of version, actors, variables, quests "
                 "and conversations");
            return;
        }
        checkKeys(root, {"version", "actors", "variables", "quests", "conversations"},
                  "a conversation file");
        if (const YAML::Node v = root["version"])
            readVersion(v);
        if (const YAML::Node a = root["actors"])
            readActors(a);
        if (const YAML::Node v = root["variables"])
            readVariables(v);
        if (const YAML::Node q = root["quests"])
            readQuests(q);
        if (const YAML::Node c = root["conversations"])
            readConversations(c);
    }

  private:
    static int lineOf(const YAML::Node& node) {
        const int line = node.Mark().line;
        return line < 0 ? 0 : line + 1;
    }

    bool fail(const YAML::Node& node, const std::string& message) {
        return fail(lineOf(node), message);
    }
    bool fail(int line, const std::string& message) {
        errors_.push_back(at(file_, line) + message);
        return false;
    }

    // Reports unknown and repeated keys; the known ones are read by the caller.
    void checkKeys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
                   std::string_view what) {
        std::set<std::string> seen;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!it->first.IsScalar()) {
                fail(it->first, "keys of " + std::string(what) + " must be names");
                continue;
            }
            const std::string& key = it->first.Scalar();
            if (!seen.insert(key).second)
                fail(it->first, "key '" + key + "' is written twice in " + std::string(what));
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                std::string known;
                for (std::string_view k : allowed)
                    known += (known.empty() ? "" : ", ") + std::string(k);
                fail(it->first, "unknown key '" + key + "' in " + std::string(what) +
                                    " (known keys: " + known + ")");
            }
        }
    }

    // Keys of a free mapping (variables, fields) must be distinct names.
    bool uniqueName(const YAML::Node& key, std::set<std::string>& seen, std::string_view what) {
        if (!key.IsScalar() || key.Scalar().empty())
            return fail(key, std::string(what) + " names must be non-empty texts");
        if (!seen.insert(key.Scalar()).second)
            return fail(key, std::string(what) + " '" + key.Scalar() + "' is written twice");
        return true;
    }

    bool text(const YAML::Node& node, std::string& out, std::string_view what) {
        if (!node.IsScalar())
            return fail(node, std::string(what) + " must be a text");
        out = node.Scalar();
        return true;
    }

    bool integer(const YAML::Node& node, int& out, std::string_view what) {
        if (node.IsScalar() && node.Tag() != "!") {
            if (auto v = parseInteger(node.Scalar()); v && *v >= std::numeric_limits<int>::min() &&
                                                      *v <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(*v);
                return true;
            }
        }
        return fail(node, std::string(what) + " must be a whole number");
    }

    bool boolean(const YAML::Node& node, bool& out, std::string_view what) {
        if (node.IsScalar() && node.Tag() != "!") {
            if (node.Scalar() == "true" || node.Scalar() == "false") {
                out = node.Scalar() == "true";
                return true;
            }
        }
        return fail(node, std::string(what) + " must be true or false");
    }

    // A plain scalar is a boolean, an integer or a number when it reads as one; a quoted one
    // is always a text.
    std::optional<Variant> variant(const YAML::Node& node, std::string_view what) {
        if (!node.IsScalar()) {
            fail(node, std::string(what) + " must be an integer, a number, true/false or a text");
            return std::nullopt;
        }
        const std::string& s = node.Scalar();
        if (node.Tag() == "!")
            return Variant::ofText(withoutTrailingBreaks(s));
        if (s == "true" || s == "false")
            return Variant::ofBool(s == "true");
        if (auto i = parseInteger(s))
            return Variant::ofInt(*i);
        if (auto d = parseNumber(s))
            return Variant::ofNumber(*d);
        return Variant::ofText(withoutTrailingBreaks(s));
    }

    void readVersion(const YAML::Node& node) {
        int version = 0;
        if (!integer(node, version, "version"))
            return;
        if (raw_.version) {
            fail(node, "the content version is already given at " + raw_.versionWhere);
            return;
        }
        raw_.version = version;
        raw_.versionWhere = file_ + ":" + std::to_string(lineOf(node));
    }

    void readActors(const YAML::Node& list) {
        if (!list.IsSequence()) {
            fail(list, "actors must be a list");
            return;
        }
        for (const YAML::Node& item : list)
            readActor(item);
    }

    void readActor(const YAML::Node& node) {
        if (!node.IsMap()) {
            fail(node, "an actor must be a mapping with at least a name");
            return;
        }
        checkKeys(node,
                  {"name", "player", "portrait", std::string_view(kDisplayNameField), "fields"},
                  "an actor");
        Actor actor;
        actor.file = file_;
        actor.line = lineOf(node);
        const YAML::Node name = node["name"];
        if (!name) {
            fail(node, "an actor needs a name");
            return;
        }
        if (!text(name, actor.name, "an actor's name") || actor.name.empty()) {
            if (actor.name.empty())
                fail(name, "an actor's name must not be empty");
            return;
        }
        bool ok = true;
        if (const YAML::Node p = node["player"])
            ok = boolean(p, actor.isPlayer, "player") && ok;
        if (const YAML::Node p = node["portrait"])
            ok = text(p, actor.portrait, "portrait") && ok;
        std::set<std::string> seen;
        if (const YAML::Node d = node[std::string(kDisplayNameField)]) {
            seen.insert(std::string(kDisplayNameField));
            if (auto v = variant(d, "the display name"))
                actor.fields.emplace_back(std::string(kDisplayNameField), *v);
            else
                ok = false;
        }
        if (const YAML::Node fields = node["fields"])
            ok = readFields(fields, seen, actor.fields) && ok;
        if (ok)
            raw_.actors.push_back(std::move(actor));
    }

    bool readFields(const YAML::Node& map, std::set<std::string>& seen,
                    std::vector<std::pair<std::string, Variant>>& out) {
        if (!map.IsMap())
            return fail(map, "fields must be a mapping of names to values");
        bool ok = true;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!uniqueName(it->first, seen, "field")) {
                ok = false;
                continue;
            }
            if (auto v = variant(it->second, "field '" + it->first.Scalar() + "'"))
                out.emplace_back(it->first.Scalar(), *v);
            else
                ok = false;
        }
        return ok;
    }

    void readVariables(const YAML::Node& map) {
        if (!map.IsMap()) {
            fail(map, "variables must be a mapping of names to initial values");
            return;
        }
        std::set<std::string> seen;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!uniqueName(it->first, seen, "variable"))
                continue;
            const std::string& name = it->first.Scalar();
            if (auto v = variant(it->second, "variable '" + name + "'"))
                raw_.variables.push_back({name, *v, file_, lineOf(it->first)});
        }
    }

    void readQuests(const YAML::Node& map) {
        if (!map.IsMap()) {
            fail(map, "quests must be a mapping of names to states");
            return;
        }
        std::set<std::string> seen;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!uniqueName(it->first, seen, "quest"))
                continue;
            const std::string& name = it->first.Scalar();
            std::string stateName;
            if (!text(it->second, stateName, "the state of quest '" + name + "'"))
                continue;
            const std::optional<QuestState> state = parseQuestState(stateName);
            if (!state) {
                fail(it->second, "quest '" + name + "' has the unknown state '" + stateName +
                                     "' (unassigned, active, success, failure or abandoned)");
                continue;
            }
            raw_.quests.push_back({name, *state, file_, lineOf(it->first)});
        }
    }

    void readConversations(const YAML::Node& list) {
        if (!list.IsSequence()) {
            fail(list, "conversations must be a list");
            return;
        }
        for (const YAML::Node& item : list)
            readConversation(item);
    }

    void readConversation(const YAML::Node& node) {
        if (!node.IsMap()) {
            fail(node, "a conversation must be a mapping with title, actor, conversant, entries");
            return;
        }
        checkKeys(node, {"title", "actor", "conversant", "entries"}, "a conversation");
        RawConversation raw;
        raw.conversation.file = file_;
        raw.conversation.line = lineOf(node);
        bool ok = requiredText(node, "title", raw.conversation.title, raw.conversation.line);
        ok = requiredText(node, "actor", raw.actor, raw.actorLine) && ok;
        ok = requiredText(node, "conversant", raw.conversant, raw.conversantLine) && ok;
        const YAML::Node entries = node["entries"];
        if (!entries || !entries.IsSequence() || entries.size() == 0) {
            fail(entries ? entries : node, "a conversation needs a list of entries");
            return;
        }
        std::set<int> ids;
        for (const YAML::Node& e : entries) {
            if (auto entry = readEntry(e)) {
                if (!ids.insert(entry->entry.id).second) {
                    fail(e, "entry id " + std::to_string(entry->entry.id) +
                                " is used twice in this conversation");
                    continue;
                }
                raw.entries.push_back(std::move(*entry));
            }
        }
        if (ok)
            raw_.conversations.push_back(std::move(raw));
    }

    bool requiredText(const YAML::Node& map, const char* key, std::string& out, int& line) {
        const YAML::Node value = map[key];
        if (!value)
            return fail(map, std::string("a conversation needs its ") + key);
        line = lineOf(value);
        if (!text(value, out, key))
            return false;
        if (out.empty())
            return fail(value, std::string("the conversation's ") + key + " must not be empty");
        return true;
    }

    std::optional<RawEntry> readEntry(const YAML::Node& node) {
        if (!node.IsMap()) {
            fail(node, "an entry must be a mapping with at least an id");
            return std::nullopt;
        }
        checkKeys(node,
                  {"id", "speaker", "text", "menu", "conditions", "script", "sequence", "fields",
                   "links"},
                  "an entry");
        RawEntry raw;
        DialogueEntry& e = raw.entry;
        e.file = file_;
        e.line = lineOf(node);
        const YAML::Node id = node["id"];
        if (!id) {
            fail(node, "an entry needs an id");
            return std::nullopt;
        }
        bool ok = integer(id, e.id, "an entry's id");
        if (const YAML::Node s = node["speaker"]) {
            ok = text(s, raw.speaker, "speaker") && ok;
            raw.speakerLine = lineOf(s);
        }
        if (const YAML::Node t = node["text"]; t && text(t, e.text, "text"))
            e.text = withoutTrailingBreaks(e.text);
        else if (t)
            ok = false;
        if (const YAML::Node m = node["menu"]; m && text(m, e.menuText, "menu"))
            e.menuText = withoutTrailingBreaks(e.menuText);
        else if (m)
            ok = false;
        for (auto [key, out, line] : {std::tuple{"conditions", &e.conditions, &e.conditionsLine},
                                      std::tuple{"script", &e.script, &e.scriptLine},
                                      std::tuple{"sequence", &e.sequence, &e.sequenceLine}}) {
            if (const YAML::Node v = node[key]) {
                ok = text(v, *out, key) && ok;
                *line = lineOf(v);
            }
        }
        if (const YAML::Node f = node["fields"])
            ok = readTextFields(f, e.fields) && ok;
        if (const YAML::Node l = node["links"])
            ok = readLinks(l, raw.links) && ok;
        if (!ok)
            return std::nullopt;
        return raw;
    }

    bool readTextFields(const YAML::Node& map,
                        std::vector<std::pair<std::string, std::string>>& out) {
        if (!map.IsMap())
            return fail(map, "fields must be a mapping of names to texts");
        std::set<std::string> seen;
        bool ok = true;
        for (auto it = map.begin(); it != map.end(); ++it) {
            std::string value;
            if (!uniqueName(it->first, seen, "field") ||
                !text(it->second, value, "field '" + it->first.Scalar() + "'")) {
                ok = false;
                continue;
            }
            out.emplace_back(it->first.Scalar(), withoutTrailingBreaks(value));
        }
        return ok;
    }

    bool readLinks(const YAML::Node& list, std::vector<RawLink>& out) {
        if (!list.IsSequence())
            return fail(list, "links must be a list of entry ids or {conversation, entry}");
        bool ok = true;
        for (const YAML::Node& item : list) {
            RawLink link;
            link.line = lineOf(item);
            if (item.IsMap()) {
                checkKeys(item, {"conversation", "entry"}, "a link");
                const YAML::Node entry = item["entry"];
                if (!entry) {
                    ok = fail(item, "a link needs the entry it leads to");
                    continue;
                }
                if (!integer(entry, link.entry, "a link's entry")) {
                    ok = false;
                    continue;
                }
                if (const YAML::Node c = item["conversation"];
                    c && !text(c, link.conversation, "a link's conversation")) {
                    ok = false;
                    continue;
                }
            } else if (!integer(item, link.entry, "a link")) {
                ok = false;
                continue;
            }
            out.push_back(std::move(link));
        }
        return ok;
    }

    std::string file_;
    RawDatabase& raw_;
    std::vector<std::string>& errors_;
};

// Adds `item` unless its name was declared before, which is reported with both places.
template <class T>
bool addUnique(std::vector<T>& list, T item, std::map<std::string, std::string>& where,
               const std::string& name, std::string_view what, std::vector<std::string>& errors) {
    const std::string here = item.file + ":" + std::to_string(item.line);
    auto [it, fresh] = where.emplace(name, here);
    if (!fresh) {
        errors.push_back(here + ": " + std::string(what) + " '" + name +
                         "' is already declared at " + it->second);
        return false;
    }
    list.push_back(std::move(item));
    return true;
}

}  // namespace

void DatabaseLoader::resolveLinks(const DialogueDatabase& db, const Conversation& from,
                                  const std::vector<detail::RawLink>& links,
                                  const std::map<std::string, int, std::less<>>& titleToId,
                                  std::vector<Link>& out) {
    for (const RawLink& link : links) {
        int target = from.id;
        if (!link.conversation.empty()) {
            auto it = titleToId.find(link.conversation);
            if (it == titleToId.end()) {
                errors_.push_back(at(from.file, link.line) + "no conversation titled '" +
                                  link.conversation + "'");
                continue;
            }
            target = it->second;
        }
        const Conversation* to = db.conversationById(target);
        if (!to->entry(link.entry)) {
            errors_.push_back(at(from.file, link.line) + "conversation '" + to->title +
                              "' has no entry " + std::to_string(link.entry));
            continue;
        }
        out.push_back({target, link.entry});
    }
}

DatabaseLoader::DatabaseLoader() : raw_(std::make_unique<detail::RawDatabase>()) {}
DatabaseLoader::~DatabaseLoader() = default;

void DatabaseLoader::addText(std::string_view text, const std::string& label) {
    try {
        const YAML::Node root = YAML::Load(std::string(text));
        FileReader(label, *raw_, errors_).read(root);
    } catch (const YAML::Exception& e) {
        errors_.push_back(at(label, e.mark.line < 0 ? 0 : e.mark.line + 1) + e.msg);
    } catch (const std::exception& e) {
        errors_.push_back(at(label, 0) + e.what());
    }
}

void DatabaseLoader::addFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors_.push_back(at(file.string(), 0) + "cannot be read");
        return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    addText(content.str(), file.string());
}

void DatabaseLoader::addFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors_.push_back(at(folder.string(), 0) + "is not a folder of conversation files");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        addFile(file);
}

DialogueDatabase DatabaseLoader::finish() {
    DialogueDatabase db;
    RawDatabase& raw = *raw_;
    db.contentVersion = raw.version.value_or(0);

    std::map<std::string, std::string> seenActors, seenVariables, seenQuests, seenTitles;
    for (Actor& a : raw.actors) {
        const std::string name = a.name;
        addUnique(db.actors, std::move(a), seenActors, name, "actor", errors_);
    }
    for (VariableDefinition& v : raw.variables) {
        const std::string name = v.name;
        addUnique(db.variables, std::move(v), seenVariables, name, "variable", errors_);
    }
    for (QuestDefinition& q : raw.quests) {
        const std::string name = q.name;
        addUnique(db.quests, std::move(q), seenQuests, name, "quest", errors_);
    }

    // Titles first, so links can name conversations declared later or in other files.
    std::vector<RawConversation*> kept;
    for (RawConversation& c : raw.conversations) {
        const std::string here = c.conversation.file + ":" + std::to_string(c.conversation.line);
        auto [it, fresh] = seenTitles.emplace(c.conversation.title, here);
        if (!fresh) {
            errors_.push_back(here + ": conversation title '" + c.conversation.title +
                              "' is already used at " + it->second);
            continue;
        }
        kept.push_back(&c);
    }
    db.index();
    std::map<std::string, int, std::less<>> titleToId;
    for (std::size_t i = 0; i < kept.size(); ++i)
        titleToId.emplace(kept[i]->conversation.title, static_cast<int>(i) + 1);

    // The links of each kept entry, parallel to the entries of db.conversations.
    std::vector<std::vector<std::vector<RawLink>>> pendingLinks;
    for (RawConversation* c : kept) {
        Conversation conversation = std::move(c->conversation);
        const std::string& file = conversation.file;
        const Actor* actor = db.actorByName(c->actor);
        const Actor* conversant = db.actorByName(c->conversant);
        if (!actor)
            errors_.push_back(at(file, c->actorLine) + "no actor named '" + c->actor + "'");
        if (!conversant)
            errors_.push_back(at(file, c->conversantLine) + "no actor named '" + c->conversant +
                              "'");
        conversation.actorId = actor ? actor->id : 0;
        conversation.conversantId = conversant ? conversant->id : 0;
        std::vector<std::vector<RawLink>>& links = pendingLinks.emplace_back();
        for (RawEntry& e : c->entries) {
            if (!actor || !conversant)
                break;
            const Actor* speaker = e.speaker.empty() ? conversant : db.actorByName(e.speaker);
            if (!speaker) {
                errors_.push_back(at(file, e.speakerLine) + "no actor named '" + e.speaker + "'");
                continue;
            }
            e.entry.speakerId = speaker->id;
            e.entry.listenerId = speaker->id == actor->id ? conversant->id : actor->id;
            conversation.entries.push_back(std::move(e.entry));
            links.push_back(std::move(e.links));
        }
        db.conversations.push_back(std::move(conversation));
    }
    db.index();

    // Links last: every entry that will exist is known now.
    for (std::size_t ci = 0; ci < db.conversations.size(); ++ci) {
        Conversation& conversation = db.conversations[ci];
        for (std::size_t ei = 0; ei < conversation.entries.size(); ++ei)
            resolveLinks(db, conversation, pendingLinks[ci][ei], titleToId,
                         conversation.entries[ei].links);
    }
    raw_ = std::make_unique<detail::RawDatabase>();
    return db;
}

DialogueDatabase loadDatabase(const std::filesystem::path& folder,
                              std::vector<std::string>& errors) {
    DatabaseLoader loader;
    loader.addFolder(folder);
    DialogueDatabase db = loader.finish();
    errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    return db;
}

}  // namespace dialogue
