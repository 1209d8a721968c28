/*
 * Turns YAML conversation files into a DialogueDatabase in two passes. FileReader first checks one
 * parsed file at a time and collects what it declares into a RawDatabase shared by the files of a
 * load, with actors, speakers and link targets still written as names. DatabaseLoader::finish()
 * then drops repeated names, gives conversations their ids, and swaps names for ids, resolving
 * links last because they may point at conversations declared later. Problems don't stop a load:
 * each is appended to one error list as "file:line: message" and the faulty item is left out or
 * patched. Add texts, files or folders first, then call finish(), and read errors() after it,
 * since finish() adds problems of its own.
 */
#include "dialogue/DatabaseLoader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/content/YamlTree.h"

namespace dialogue {
namespace detail {

// A link as written. Its target can't be checked while reading, because the conversation may stand
// further down or in a file not yet read, so the line is kept for the message resolveLinks() may
// have to write.
struct RawLink {
    std::string conversation;  // empty: the entry's own conversation
    int entry = 0;
    int line = 0;
};

// An entry whose speaker and links are still as written. The speaker and listener ids and the
// final links inside `entry` stay unset until finish() fills them.
struct RawEntry {
    DialogueEntry entry;
    std::string speaker;  // empty: the conversation's conversant
    int speakerLine = 0;
    std::vector<RawLink> links;
};

// A conversation before its actor names are looked up. The two line numbers point at the values
// themselves, so a misspelt actor is reported where it is written and not at the top of the
// conversation.
struct RawConversation {
    Conversation conversation;
    std::string actor;
    std::string conversant;
    int actorLine = 0;
    int conversantLine = 0;
    std::vector<RawEntry> entries;
    // An entry could not be read (and was reported): a link to a missing entry of this
    // conversation most likely means that one, so it is not reported again.
    bool lostAnEntry = false;
};

// What the files of one load declared, in reading order. Repeated names are still in these lists;
// finish() keeps the first of each, so the order in which files are added decides which one wins.
struct RawDatabase {
    // Empty until a file gives a version, which tells "not given" from a written 0; finish() turns
    // an absent one into 0.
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
using engine::YamlError;
using engine::YamlNode;

const engine::YamlRules kConversationRules{.fileKind = "conversation file"};

std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

// Block scalars ("|") end in a line break the writer did not mean as part of the line.
std::string withoutTrailingBreaks(std::string text) {
    // Strips line feeds and carriage returns from the end only: "Hi\r\n" becomes "Hi", while
    // breaks between two lines of text stay.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Accepts a text only when all of it is one integer that fits 64 bits. "12a" stops before the end
// and is refused, and so is a value too large for the type.
std::optional<std::int64_t> parseInteger(const std::string& s) {
    std::int64_t value = 0;
    // from_chars doesn't take a leading plus, so it is stepped over: "+7" reads as 7. A lone "+"
    // is left in place and fails to parse.
    const char* begin = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(const std::string& s) {
    // Only characters of a decimal number get past here, so spaces, hexadecimal digits, "inf" and
    // "nan" stay texts.
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return std::nullopt;
    std::istringstream in(s);
    // With the classic locale the decimal separator is a point whatever global locale the program
    // has set.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Reading must succeed and use up the whole text. "1.5" gives 1.5; "1.2.3" is refused, and so
    // is "1e999", which is beyond a double.
    if (in.fail() || !in.eof())
        return std::nullopt;
    return value;
}

// Reads one file's YAML into the raw lists, recording every problem.
class FileReader {
  public:
    FileReader(std::string file, RawDatabase& raw, std::vector<std::string>& errors)
        : file_(std::move(file)), raw_(raw), errors_(errors) {}

    // Reads the sections of one file into the shared lists. An empty document is no problem and
    // adds nothing. Nothing here compares one section with another, so their order in the file has
    // no effect; names are matched in finish().
    void read(const YamlNode& root) {
        if (root.isNull())
            return;
        if (!root.isMap()) {
            fail(root,
                 "a conversation file is a mapping of version, actors, variables, quests "
                 "and conversations");
            return;
        }
        checkKeys(root, {"version", "actors", "variables", "quests", "conversations"},
                  "a conversation file");
        if (const YamlNode* v = root.find("version"))
            readVersion(*v);
        if (const YamlNode* a = root.find("actors"))
            readActors(*a);
        if (const YamlNode* v = root.find("variables"))
            readVariables(*v);
        if (const YamlNode* q = root.find("quests"))
            readQuests(*q);
        if (const YamlNode* c = root.find("conversations"))
            readConversations(*c);
    }

  private:
    // Both forms record the problem and return false, so that a reader can report and give up in
    // one statement.
    bool fail(const YamlNode& node, const std::string& message) { return fail(node.line, message); }
    bool fail(int line, const std::string& message) {
        errors_.push_back(at(file_, line) + message);
        return false;
    }

    // Reports unknown and repeated keys; the known ones are read by the caller.
    void checkKeys(const YamlNode& map, std::initializer_list<std::string_view> allowed,
                   std::string_view what) {
        // A wrong key is reported but doesn't make its item fail: this returns nothing, and the
        // caller goes on with the keys it knows. A misspelt optional key therefore costs that one
        // setting, not the whole actor or entry.
        std::set<std::string> seen;
        for (const auto& [key, value] : map.entries) {
            if (!key.isScalar()) {
                fail(key, "keys of " + std::string(what) + " must be names");
                continue;
            }
            if (!seen.insert(key.text).second)
                fail(key, "key '" + key.text + "' is written twice in " + std::string(what));
            if (std::find(allowed.begin(), allowed.end(), key.text) == allowed.end()) {
                std::string known;
                for (std::string_view k : allowed)
                    known += (known.empty() ? "" : ", ") + std::string(k);
                fail(key, "unknown key '" + key.text + "' in " + std::string(what) +
                              " (known keys: " + known + ")");
            }
        }
    }

    // Keys of a free mapping (variables, fields) must be distinct names.
    bool uniqueName(const YamlNode& key, std::set<std::string>& seen, std::string_view what) {
        if (!key.isScalar() || key.text.empty())
            return fail(key, std::string(what) + " names must be non-empty texts");
        if (!seen.insert(key.text).second)
            return fail(key, std::string(what) + " '" + key.text + "' is written twice");
        return true;
    }

    bool text(const YamlNode& node, std::string& out, std::string_view what) {
        if (!node.isScalar())
            return fail(node, std::string(what) + " must be a text");
        out = node.text;
        return true;
    }

    // Takes unquoted integers within the range of int; a quoted "5" is a text and is refused. The
    // range check comes before the cast, so 3000000000 is reported instead of being cut down to
    // some other value. `out` is untouched on failure.
    bool integer(const YamlNode& node, int& out, std::string_view what) {
        if (node.isScalar() && node.plain) {
            if (auto v = parseInteger(node.text); v && *v >= std::numeric_limits<int>::min() &&
                                                  *v <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(*v);
                return true;
            }
        }
        return fail(node, std::string(what) + " must be a whole number");
    }

    bool boolean(const YamlNode& node, bool& out, std::string_view what) {
        if (node.isScalar() && node.plain && (node.text == "true" || node.text == "false")) {
            out = node.text == "true";
            return true;
        }
        return fail(node, std::string(what) + " must be true or false");
    }

    // A plain scalar is a boolean, an integer or a number when it reads as one; a quoted one
    // is always a text.
    std::optional<Variant> variant(const YamlNode& node, std::string_view what) {
        if (!node.isScalar()) {
            fail(node, std::string(what) + " must be an integer, a number, true/false or a text");
            return std::nullopt;
        }
        const std::string& s = node.text;
        if (!node.plain)
            return Variant::ofText(withoutTrailingBreaks(s));
        if (s == "true" || s == "false")
            return Variant::ofBool(s == "true");
        // Integers are tried before numbers, or "5" would become a floating-point value. So 5 is
        // an integer, 5.0 a number and "5" in quotes a text. An integer too big for 64 bits, such
        // as 9223372036854775808, falls through to the number branch.
        if (auto i = parseInteger(s))
            return Variant::ofInt(*i);
        if (auto d = parseNumber(s))
            return Variant::ofNumber(*d);
        return Variant::ofText(s);
    }

    void readVersion(const YamlNode& node) {
        int version = 0;
        if (!integer(node, version, "version"))
            return;
        // The version may be given once in the whole load, not once per file. The first one read
        // stays, and a later one is reported with the place of the first, even when both are
        // equal.
        if (raw_.version) {
            fail(node, "the content version is already given at " + raw_.versionWhere);
            return;
        }
        raw_.version = version;
        raw_.versionWhere = file_ + ":" + std::to_string(node.line);
    }

    void readActors(const YamlNode& list) {
        if (!list.isSequence()) {
            fail(list, "actors must be a list");
            return;
        }
        for (const YamlNode& item : list.items)
            readActor(item);
    }

    void readActor(const YamlNode& node) {
        if (!node.isMap()) {
            fail(node, "an actor must be a mapping with at least a name");
            return;
        }
        checkKeys(node, {"name", "player", "portrait", kDisplayNameField, "fields"}, "an actor");
        Actor actor;
        // The place is stored with the actor because addUnique() needs it later to name both spots
        // when two actors share a name.
        actor.file = file_;
        actor.line = node.line;
        const YamlNode* name = node.find("name");
        if (!name) {
            fail(node, "an actor needs a name");
            return;
        }
        if (!text(*name, actor.name, "an actor's name"))
            return;
        if (actor.name.empty()) {
            fail(*name, "an actor's name must not be empty");
            return;
        }
        bool ok = true;
        // The reading call stands before `&& ok` on purpose: the other way round, the first
        // problem would skip the remaining reads, and an author would see one problem per run. The
        // same pattern is used for conversations and entries.
        if (const YamlNode* p = node.find("player"))
            ok = boolean(*p, actor.isPlayer, "player") && ok;
        if (const YamlNode* p = node.find("portrait"))
            ok = text(*p, actor.portrait, "portrait") && ok;
        // The display name is stored as an ordinary field. Putting its key into the set before
        // readFields() runs means that giving it again under "fields" is reported as written twice
        // and not added a second time.
        std::set<std::string> seen;
        if (const YamlNode* d = node.find(kDisplayNameField)) {
            seen.insert(std::string(kDisplayNameField));
            if (auto v = variant(*d, "the display name"))
                actor.fields.emplace_back(std::string(kDisplayNameField), *v);
            else
                ok = false;
        }
        if (const YamlNode* fields = node.find("fields"))
            ok = readFields(*fields, seen, actor.fields) && ok;
        // An actor with any unreadable part is dropped whole, so finish() also reports
        // conversations that name it.
        if (ok)
            raw_.actors.push_back(std::move(actor));
    }

    // Adds the readable fields to `out` and carries on past bad ones, so `out` may be partly
    // filled when this returns false. `seen` comes from the caller and may already hold names.
    bool readFields(const YamlNode& map, std::set<std::string>& seen,
                    std::vector<std::pair<std::string, Variant>>& out) {
        if (!map.isMap())
            return fail(map, "fields must be a mapping of names to values");
        bool ok = true;
        for (const auto& [key, value] : map.entries) {
            if (!uniqueName(key, seen, "field")) {
                ok = false;
                continue;
            }
            if (auto v = variant(value, "field '" + key.text + "'"))
                out.emplace_back(key.text, *v);
            else
                ok = false;
        }
        return ok;
    }

    void readVariables(const YamlNode& map) {
        if (!map.isMap()) {
            fail(map, "variables must be a mapping of names to initial values");
            return;
        }
        std::set<std::string> seen;
        for (const auto& [key, value] : map.entries) {
            if (!uniqueName(key, seen, "variable"))
                continue;
            // Variables stand alone: a bad one is skipped and the rest are kept, unlike a bad
            // field, which costs its whole actor or entry.
            if (auto v = variant(value, "variable '" + key.text + "'"))
                raw_.variables.push_back({key.text, *v, file_, key.line});
        }
    }

    void readQuests(const YamlNode& map) {
        if (!map.isMap()) {
            fail(map, "quests must be a mapping of names to states");
            return;
        }
        std::set<std::string> seen;
        for (const auto& [key, value] : map.entries) {
            if (!uniqueName(key, seen, "quest"))
                continue;
            std::string stateName;
            if (!text(value, stateName, "the state of quest '" + key.text + "'"))
                continue;
            const std::optional<QuestState> state = parseQuestState(stateName);
            if (!state) {
                fail(value, "quest '" + key.text + "' has the unknown state '" + stateName +
                                "' (unassigned, active, success, failure or abandoned)");
                continue;
            }
            raw_.quests.push_back({key.text, *state, file_, key.line});
        }
    }

    void readConversations(const YamlNode& list) {
        if (!list.isSequence()) {
            fail(list, "conversations must be a list");
            return;
        }
        for (const YamlNode& item : list.items)
            readConversation(item);
    }

    void readConversation(const YamlNode& node) {
        if (!node.isMap()) {
            fail(node, "a conversation must be a mapping with title, actor, conversant, entries");
            return;
        }
        checkKeys(node, {"title", "actor", "conversant", "entries"}, "a conversation");
        RawConversation raw;
        raw.conversation.file = file_;
        raw.conversation.line = node.line;
        int titleLine = 0;
        // A bad title or actor name is only remembered here. The entries are still read, so that
        // their problems are reported in the same run, and the conversation is dropped at the end.
        bool ok = requiredText(node, "title", raw.conversation.title, titleLine);
        ok = requiredText(node, "actor", raw.actor, raw.actorLine) && ok;
        ok = requiredText(node, "conversant", raw.conversant, raw.conversantLine) && ok;
        const YamlNode* entries = node.find("entries");
        // An empty list is refused like a missing one. The message points at the "entries" value
        // when there is one, otherwise at the conversation.
        if (!entries || !entries->isSequence() || entries->items.empty()) {
            fail(entries ? *entries : node, "a conversation needs a list of entries");
            return;
        }
        std::set<int> ids;
        for (const YamlNode& e : entries->items) {
            auto entry = readEntry(e);
            if (!entry) {
                // finish() passes this on as the `incomplete` set, which keeps links to the lost
                // entry from causing a second message for the same mistake.
                raw.lostAnEntry = true;
                continue;
            }
            // The first entry with an id stays and a later one is dropped. This isn't marked as a
            // lost entry, because the id still exists and links to it still resolve.
            if (!ids.insert(entry->entry.id).second) {
                fail(e, "entry id " + std::to_string(entry->entry.id) +
                            " is used twice in this conversation");
                continue;
            }
            raw.entries.push_back(std::move(*entry));
        }
        if (ok)
            raw_.conversations.push_back(std::move(raw));
    }

    // Sets `line` as soon as the key is found, before the value is checked. A missing key is
    // reported at the conversation, a wrong or empty value at the value.
    bool requiredText(const YamlNode& map, const char* key, std::string& out, int& line) {
        const YamlNode* value = map.find(key);
        if (!value)
            return fail(map, std::string("a conversation needs its ") + key);
        line = value->line;
        if (!text(*value, out, key))
            return false;
        if (out.empty())
            return fail(*value, std::string("the conversation's ") + key + " must not be empty");
        return true;
    }

    // Reads an optional text key; false when it is there but not a text.
    bool optionalText(const YamlNode& map, const char* key, std::string& out, int* line) {
        const YamlNode* value = map.find(key);
        if (!value)
            return true;
        // The line is recorded for keys that may cause a later message, such as the speaker;
        // callers that have no use for it pass null.
        if (line)
            *line = value->line;
        return text(*value, out, key);
    }

    // Gives the entry only when each of its parts could be read. One bad field or link loses the
    // whole entry, and readConversation() then marks its conversation.
    std::optional<RawEntry> readEntry(const YamlNode& node) {
        if (!node.isMap()) {
            fail(node, "an entry must be a mapping with at least an id");
            return std::nullopt;
        }
        checkKeys(node,
                  {"id", "speaker", "text", "menu", "conditions", "script", "sequence", "fields",
                   "links"},
                  "an entry");
        RawEntry raw;
        // An alias into `raw`, so that what is written through `e` is part of the value returned.
        DialogueEntry& e = raw.entry;
        e.file = file_;
        e.line = node.line;
        const YamlNode* id = node.find("id");
        if (!id) {
            fail(node, "an entry needs an id");
            return std::nullopt;
        }
        bool ok = integer(*id, e.id, "an entry's id");
        ok = optionalText(node, "speaker", raw.speaker, &raw.speakerLine) && ok;
        ok = optionalText(node, "text", e.text, nullptr) && ok;
        ok = optionalText(node, "menu", e.menuText, nullptr) && ok;
        ok = optionalText(node, "conditions", e.conditions, &e.conditionsLine) && ok;
        ok = optionalText(node, "script", e.script, &e.scriptLine) && ok;
        ok = optionalText(node, "sequence", e.sequence, &e.sequenceLine) && ok;
        // Only the two texts shown to the player are trimmed; conditions, script and sequence keep
        // their text exactly as parsed.
        e.text = withoutTrailingBreaks(std::move(e.text));
        e.menuText = withoutTrailingBreaks(std::move(e.menuText));
        if (const YamlNode* f = node.find("fields"))
            ok = readTextFields(*f, e.fields) && ok;
        if (const YamlNode* l = node.find("links"))
            ok = readLinks(*l, raw.links) && ok;
        if (!ok)
            return std::nullopt;
        return raw;
    }

    bool readTextFields(const YamlNode& map,
                        std::vector<std::pair<std::string, std::string>>& out) {
        if (!map.isMap())
            return fail(map, "fields must be a mapping of names to texts");
        std::set<std::string> seen;
        bool ok = true;
        for (const auto& [key, value] : map.entries) {
            std::string v;
            if (!uniqueName(key, seen, "field") || !text(value, v, "field '" + key.text + "'")) {
                ok = false;
                continue;
            }
            out.emplace_back(key.text, withoutTrailingBreaks(std::move(v)));
        }
        return ok;
    }

    // A link is either a bare id, as in "- 4", for the entry's own conversation, or a mapping that
    // may name another one. After a bad link the others are still checked, though the false result
    // makes readEntry() drop the entry.
    bool readLinks(const YamlNode& list, std::vector<RawLink>& out) {
        if (!list.isSequence())
            return fail(list, "links must be a list of entry ids or {conversation, entry}");
        bool ok = true;
        for (const YamlNode& item : list.items) {
            RawLink link;
            link.line = item.line;
            if (item.isMap()) {
                checkKeys(item, {"conversation", "entry"}, "a link");
                const YamlNode* entry = item.find("entry");
                if (!entry) {
                    ok = fail(item, "a link needs the entry it leads to");
                    continue;
                }
                if (!integer(*entry, link.entry, "a link's entry") ||
                    !optionalText(item, "conversation", link.conversation, nullptr)) {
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
    // Taken before `item` is moved into the list. `where` maps each name to the place of its first
    // declaration; emplace leaves an existing one alone, so a third declaration is also reported
    // against the first.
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

// Turns the links of one entry into pairs of conversation id and entry id, in their written order,
// which ConversationRunner relies on when it picks the next entry. Links that lead nowhere are
// left out. The conversations must be complete and indexed before this is called.
void DatabaseLoader::resolveLinks(const DialogueDatabase& db, const Conversation& from,
                                  const std::vector<detail::RawLink>& links,
                                  const std::map<std::string, int, std::less<>>& titleToId,
                                  const std::set<int>& incomplete, std::vector<Link>& out) {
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
        // Not checked for null: `target` is either the id of the conversation being resolved or
        // comes from titleToId, and both stand for conversations that finish() has put into `db`.
        const Conversation* to = db.conversationById(target);
        if (!to->entry(link.entry)) {
            // In a conversation that lost an entry the missing target has probably been reported
            // already, so the link is dropped without a message.
            if (!incomplete.count(target))
                errors_.push_back(at(from.file, link.line) + "conversation '" + to->title +
                                  "' has no entry " + std::to_string(link.entry));
            continue;
        }
        out.push_back({target, link.entry});
    }
}

DatabaseLoader::DatabaseLoader() : raw_(std::make_unique<detail::RawDatabase>()) {}
// Defined here, where RawDatabase is a complete type, because unique_ptr needs that to delete it.
DatabaseLoader::~DatabaseLoader() = default;

// A text that isn't valid YAML gives one problem and adds nothing. `label` takes the place of the
// file name in messages, so text that never was a file can be loaded too.
void DatabaseLoader::addText(std::string_view text, const std::string& label) {
    YamlNode root;
    YamlError error;
    if (!engine::parseYaml(text, kConversationRules, root, error)) {
        errors_.push_back(at(label, error.line) + error.message);
        return;
    }
    FileReader(label, *raw_, errors_).read(root);
}

void DatabaseLoader::addFile(const std::filesystem::path& file) {
    // Binary mode hands the parser the bytes as they are, with no line-end translation.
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
    // Directory iteration has no fixed order. Sorting makes the result repeatable: which of two
    // equal names is kept, which ids conversations get and how problems are listed.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        addFile(file);
}

// Builds the database from all that was added. The steps depend on each other: actors before
// conversations, which look them up, and all conversations before any link.
DialogueDatabase DatabaseLoader::finish() {
    DialogueDatabase db;
    RawDatabase& raw = *raw_;
    db.contentVersion = raw.version.value_or(0);

    std::map<std::string, std::string> seenActors, seenVariables, seenQuests, seenTitles;
    for (Actor& a : raw.actors) {
        // A copy, because the actor is moved into addUnique() in the same call, and a reference to
        // its name could then refer to an emptied string.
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
        // Pointers into raw.conversations stay valid because nothing is added to that list from
        // here on.
        kept.push_back(&c);
    }
    // Comes after the actors are in and before the lookups by name below; index() is called again
    // once the conversations are in, for the lookups in resolveLinks().
    db.index();
    std::map<std::string, int, std::less<>> titleToId;
    // An id is the position in `kept` plus one, so the third title kept gets 3. The loop below
    // must push one conversation for each element of `kept`, in the same order, or links would
    // lead to the wrong conversation.
    for (std::size_t i = 0; i < kept.size(); ++i)
        titleToId.emplace(kept[i]->conversation.title, static_cast<int>(i) + 1);

    // The links of each kept entry, parallel to the entries of db.conversations.
    std::vector<std::vector<std::vector<RawLink>>> pendingLinks;
    std::set<int> incomplete;  // ids of conversations that lost an entry
    for (RawConversation* c : kept) {
        // The conversation isn't pushed yet, so the current size plus one is the id it is about to
        // get: with two already in, that is 3.
        if (c->lostAnEntry)
            incomplete.insert(static_cast<int>(db.conversations.size()) + 1);
        Conversation conversation = std::move(c->conversation);
        // Refers to the local conversation, since c->conversation has just been moved from, and is
        // used only until that local is moved into the database.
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
            // Without both actors no entry can be given a speaker and a listener. The conversation
            // itself still goes in, without entries, so that the ids after it don't shift.
            if (!actor || !conversant)
                break;
            const Actor* speaker = e.speaker.empty() ? conversant : db.actorByName(e.speaker);
            if (!speaker) {
                // The entry stays, spoken by the conversant, so that links to it still hold
                // and the one misspelt name is the one problem.
                errors_.push_back(at(file, e.speakerLine) + "no actor named '" + e.speaker + "'");
                speaker = conversant;
            }
            e.entry.speakerId = speaker->id;
            // The listener is the other of the two main actors. A third actor who speaks addresses
            // the conversation's actor.
            e.entry.listenerId = speaker->id == actor->id ? conversant->id : actor->id;
            conversation.entries.push_back(std::move(e.entry));
            // Pushed together with the entry, so that one index finds both the entry and its links
            // in the last loop.
            links.push_back(std::move(e.links));
        }
        db.conversations.push_back(std::move(conversation));
    }
    db.index();

    // Links last: every entry that will exist is known now.
    for (std::size_t ci = 0; ci < db.conversations.size(); ++ci) {
        Conversation& conversation = db.conversations[ci];
        for (std::size_t ei = 0; ei < conversation.entries.size(); ++ei)
            resolveLinks(db, conversation, pendingLinks[ci][ei], titleToId, incomplete,
                         conversation.entries[ei].links);
    }
    // Starts over with empty lists, because the old ones have been moved from. The recorded
    // problems stay.
    raw_ = std::make_unique<detail::RawDatabase>();
    return db;
}

DialogueDatabase loadDatabase(const std::filesystem::path& folder,
                              std::vector<std::string>& errors) {
    DatabaseLoader loader;
    loader.addFolder(folder);
    DialogueDatabase db = loader.finish();
    // Copied after finish(), which adds the problems with names and links. They are appended, so
    // what `errors` held before remains.
    errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    return db;
}

std::filesystem::path conversationFile(const std::filesystem::path& folder,
                                       const std::string& name) {
    // The ending is added to the text and doesn't replace an extension: "intro" becomes
    // "intro.yaml" and "intro.part" becomes "intro.part.yaml".
    return name.ends_with(".yaml") ? folder / name : folder / (name + ".yaml");
}

std::vector<std::filesystem::path> ConversationSet::paths() const {
    std::vector<std::filesystem::path> out;
    // No names means the whole folder, which loadConversationSet() handles by itself, so the
    // shared file isn't added here.
    if (files.empty())
        return out;
    // The shared file goes first, so its declarations are the ones kept when another file repeats
    // a name.
    out.push_back(conversationFile(folder, std::string(kSharedConversationFile)));
    for (const std::string& name : files) {
        std::filesystem::path file = conversationFile(folder, name);
        // Compares finished paths, so "intro" and "intro.yaml" count as one file. Loading a file
        // twice would report all its declarations as repeated.
        if (std::find(out.begin(), out.end(), file) == out.end())
            out.push_back(std::move(file));
    }
    return out;
}

// The name under which the library keeps this set. The folder is normalised, so "talk/./a" and
// "talk/a" share a database. The order of the files counts: the same files listed in another order
// give another key.
std::string ConversationSet::key() const {
    std::string out = folder.lexically_normal().generic_string();
    for (const std::filesystem::path& file : paths())
        out += " + " + file.filename().string();
    return out;
}

// The library calls this with its mutex released, so two loads may run at once; the loader and its
// lists are local to the call. A file that can't be read is reported and the others still load.
DialogueDatabase loadConversationSet(const ConversationSet& set, std::vector<std::string>& errors) {
    if (set.files.empty())
        return loadDatabase(set.folder, errors);
    DatabaseLoader loader;
    for (const std::filesystem::path& file : set.paths())
        loader.addFile(file);
    DialogueDatabase db = loader.finish();
    errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    return db;
}

}  // namespace dialogue
