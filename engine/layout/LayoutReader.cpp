/*
 * Turns a parsed layout document into a LayoutSpec by walking its values and checking the keys on
 * the way. readText and readFile parse the top document and hand it to readScreen, from where
 * readLayout, readNodeList and readNode recurse; an include enters readLayout again with a fresh
 * scope and splices the resulting nodes into the list being filled. Rect and field settings hold
 * pointers into the parsed documents, which screen_ and parts_ keep alive. A faulty piece is
 * reported and left out, so the spec may be partial and the caller has to look at the problem list
 * before using it.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/resources/ContentPath.h"

namespace engine::detail {
namespace {

// Deeper than any screen needs; it keeps a runaway file from exhausting the stack.
constexpr int kMaxDepth = 64;
// includeStack_ begins with the screen's own name, so a chain holds at most 15 parts below the
// screen: with 15 entries the check in readInclude still passes, the push makes 16, and the next
// level is refused.
constexpr std::size_t kMaxIncludeDepth = 16;
// Nodes are counted after includes are expanded: a part of 100 nodes included 500 times reaches
// the limit by itself.
constexpr int kMaxNodes = 50000;
constexpr std::uintmax_t kMaxFileBytes = 8 * 1024 * 1024;

// These three strings only word the messages. The keys really accepted are those tested in
// readNode, readInclude and applyOverride, so a new key has to go in both places.
constexpr const char* kNodeKeys = "name, active, persistent, rect, components, children";
constexpr const char* kIncludeKeys = "include, name, overrides";
constexpr const char* kOverrideKeys = "active, rect, components, children";
// Unlike the strings above, this list decides what isRectKey lets through. The message in readRect
// spells the names out again and has to be kept in step.
constexpr const char* kRectKeys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                     "positionZ", "sizeDelta", "size",  "localRotation",
                                     "localScale"};

// An empty answer means the name can be used. findSpec splits paths at '/' and refuses "." and
// ".." as steps, so a node with such a name could not be reached by an override.
std::string nameProblem(const std::string& name) {
    if (name.empty())
        return "a node needs a name";
    if (name.find('/') != std::string::npos)
        return "the node name '" + name + "' holds '/', which paths use between names";
    if (name == "." || name == "..")
        return "'" + name + "' is not a node name; paths use it to step";
    return {};
}

bool isRectKey(const std::string& key) {
    return std::find(std::begin(kRectKeys), std::end(kRectKeys), key) != std::end(kRectKeys);
}

std::string fieldList(const ComponentType& type) {
    if (type.fields.empty())
        return "it has no fields";
    std::string out = "its fields: ";
    for (std::size_t i = 0; i < type.fields.size(); ++i)
        out += (i ? ", " : "") + type.fields[i].name;
    return out;
}

// Starts at the earlier occurrence, leaving out the files that merely lead to the cycle: with a,
// b, c on the stack and b again, the text is "b -> c -> b".
std::string cycleText(const std::vector<std::string>& stack, const std::string& again) {
    std::string out;
    auto it = std::find(stack.begin(), stack.end(), again);
    for (; it != stack.end(); ++it)
        out += *it + " -> ";
    return out + again;
}

// Setting one of size and sizeDelta replaces the other: both say how big the node is.
void setRect(std::vector<RectSetting>& settings, const std::string& key, const Value* value) {
    // Erasing before appending keeps at most one setting per key, and never both sizes. A part
    // that gives sizeDelta and an override that gives size leave only size.
    std::erase_if(settings, [&](const RectSetting& s) {
        return s.key == key || (key == "size" && s.key == "sizeDelta") ||
               (key == "sizeDelta" && s.key == "size");
    });
    settings.push_back(RectSetting{key, value});
}

void setField(ComponentSpec& spec, FieldSetting setting) {
    for (FieldSetting& f : spec.fields) {
        // A field is recognised by its declaration. Replacing the whole setting swaps the scope
        // along with the value, so an override's value keeps the scope of the file that wrote it.
        if (f.decl == setting.decl) {
            f = std::move(setting);
            return;
        }
    }
    spec.fields.push_back(std::move(setting));
}

}  // namespace

// On false, `problem` holds a bare reason without file or line; the callers add the position they
// know. `text` is meaningful only on true.
bool readLayoutFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    std::error_code ec;
    // The error_code overloads report failure through `ec` instead of throwing, so a missing file
    // becomes an ordinary problem.
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = "no such layout file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        problem = ec ? "cannot read the file" : "the file is too large for a layout";
        return false;
    }
    // Binary mode keeps the byte count equal to file_size where text mode would translate line
    // ends.
    std::ifstream in(file, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Also catches a file that could not be opened and one that shrank after its size was taken,
    // since a short read sets the fail state.
    if (!in) {
        problem = "cannot read the file";
        return false;
    }
    return true;
}

LayoutReader::LayoutReader(std::filesystem::path screensDir, std::string displayDir,
                           ParsedLayouts& parsed, std::vector<std::string>& problems)
    : screensDir_(std::move(screensDir)),
      displayDir_(std::move(displayDir)),
      problems_(problems),
      parsed_(parsed) {}

// The result is false in every case, so a check can record its problem and return in one
// statement.
bool LayoutReader::fail(const Value& at, const std::string& message) {
    problems_.push_back(at.where() + ": " + message);
    return false;
}

// A null value has a kind of its own, so a key written without a value fails here unless the
// caller tests isNull first.
bool LayoutReader::expect(const Value& v, Value::Kind kind, const std::string& what) {
    if (v.kind == kind)
        return true;
    return fail(v, "expected " + what + ", found " + v.describe());
}

void LayoutReader::readText(std::string_view text, const std::string& display,
                            const std::string& name, LayoutSpec& out) {
    std::string error;
    // The document goes into the member, not a local, because the settings made from it point
    // inside it after this call returns.
    screen_ = ParsedLayouts::parseOnce(text, display, error);
    if (!screen_) {
        problems_.push_back(error);
        return;
    }
    readScreen(*screen_, name, out);
}

void LayoutReader::readFile(const std::filesystem::path& file, const std::string& display,
                            const std::string& name, LayoutSpec& out) {
    std::string text, problem;
    if (!readLayoutFile(file, text, problem)) {
        problems_.push_back(display + ":0: " + problem);
        return;
    }
    screen_ = parsed_.parse(file.string(), display, std::move(text), problem);
    if (!screen_) {
        problems_.push_back(problem);
        return;
    }
    readScreen(*screen_, name, out);
}

void LayoutReader::readScreen(const Value& doc, const std::string& name, LayoutSpec& out) {
    // Seeding the stack with the file's own name makes a part that includes this file count as a
    // cycle.
    includeStack_ = {name};
    const ScopeId screen = scopeCount_++;
    readLayout(doc, screen, 0, out.tops);
    // Taken after reading because each expanded include claims a scope: a screen with two includes
    // uses 0, 1 and 2, and the count is 3.
    out.scopeCount = scopeCount_;
}

// A layout file is a mapping with one key, `nodes`: the list of its top nodes.
void LayoutReader::readLayout(const Value& doc, ScopeId scope, int depth,
                              std::vector<NodeSpec>& out) {
    // An empty file is a layout without nodes, not a problem. The same holds for a `nodes:` key
    // with nothing after it.
    if (doc.isNull())
        return;
    if (!expect(doc, Value::Kind::Map, "a mapping with 'nodes:'"))
        return;
    const std::size_t first = out.size();
    for (const auto& [key, value] : doc.entries) {
        if (key != "nodes") {
            fail(value, "unknown key '" + key + "' at the top of a layout (only 'nodes')");
            continue;
        }
        if (!value.isNull() && expect(value, Value::Kind::List, "a list of nodes"))
            readNodeList(value, scope, depth, out);
    }
    // Marks the nodes this call added as tops of the scope, under the names they have now. An
    // included node gets one entry per level: a part's top "Panel", renamed "Shop" at the top of
    // the screen, carries "Panel" for the part's scope and "Shop" for the screen's.
    for (std::size_t i = first; i < out.size(); ++i)
        out[i].topOfScopes.push_back(ScopeTop{scope, out[i].name});
}

void LayoutReader::readNodeList(const Value& list, ScopeId scope, int depth,
                                std::vector<NodeSpec>& out) {
    for (const Value& entry : list.items) {
        // Once the node limit is hit, each list still open stops here, so the limit is reported
        // once and not for every node left.
        if (tooLarge_)
            return;
        if (!expect(entry, Value::Kind::Map, "a node (a mapping with 'name:' or 'include:')"))
            continue;
        // An entry with an `include` key is an include even if it also has node keys; readInclude
        // then reports those it does not know.
        if (entry.find("include")) {
            readInclude(entry, scope, depth, out);
        } else if (auto node = readNode(entry, scope, depth)) {
            out.push_back(std::move(*node));
        }
    }
}

bool LayoutReader::countNode(const Value& at) {
    // Counts before the name is checked, so nodes that are later refused use up the limit too.
    if (++nodeCount_ <= kMaxNodes)
        return true;
    tooLarge_ = true;
    return fail(at, "the layout makes more than " + std::to_string(kMaxNodes) + " nodes");
}

std::optional<NodeSpec> LayoutReader::readNode(const Value& entry, ScopeId scope, int depth) {
    // Top nodes are at depth 0, so depth 63 is the deepest accepted. An include passes its own
    // depth on, since the part's tops take its place and add no level.
    if (depth >= kMaxDepth) {
        fail(entry, "nodes are nested more than " + std::to_string(kMaxDepth) + " deep");
        return std::nullopt;
    }
    if (!countNode(entry))
        return std::nullopt;
    NodeSpec node;
    const Value* name = entry.find("name");
    if (!name) {
        fail(entry, "a node needs a name");
        return std::nullopt;
    }
    if (!expect(*name, Value::Kind::String, "a node name"))
        return std::nullopt;
    // The name is settled before the other keys because their messages use it. Without a usable
    // name the node is dropped together with everything below it.
    if (const std::string problem = nameProblem(name->text); !problem.empty()) {
        fail(*name, problem);
        return std::nullopt;
    }
    node.name = name->text;
    // A wrong value is reported and leaves the member at its default, while the remaining keys are
    // still read.
    for (const auto& [key, value] : entry.entries) {
        if (key == "name") {
            continue;
        } else if (key == "active") {
            if (expect(value, Value::Kind::Bool, "true or false"))
                node.active = value.boolean;
        } else if (key == "persistent") {
            if (expect(value, Value::Kind::Bool, "true or false")) {
                node.persistent = value.boolean;
                node.persistentWhere = value.where();
            }
        } else if (key == "rect") {
            if (expect(value, Value::Kind::Map, "a mapping of rect values"))
                readRect(value, node.rect);
        } else if (key == "components") {
            if (expect(value, Value::Kind::List, "a list of components"))
                readComponents(value, scope, node.components);
        } else if (key == "children") {
            if (expect(value, Value::Kind::List, "a list of nodes"))
                readNodeList(value, scope, depth + 1, node.children);
        } else {
            fail(value, "unknown key '" + key + "' in node '" + node.name + "' (a node has " +
                            kNodeKeys + ")");
        }
    }
    return node;
}

void LayoutReader::readRect(const Value& rect, std::vector<RectSetting>& settings) {
    // Only a clash within one mapping is a problem. Between a part and its override the later one
    // wins, through setRect.
    if (rect.find("size") && rect.find("sizeDelta"))
        fail(rect, "give either size or sizeDelta, not both");
    for (const auto& [key, value] : rect.entries) {
        if (!isRectKey(key)) {
            fail(value, "unknown rect value '" + key +
                            "' (anchorMin, anchorMax, pivot, anchoredPosition, positionZ, "
                            "sizeDelta, size, localRotation, localScale)");
            continue;
        }
        // Stores the address of the value inside the document, so the loop has to bind by
        // reference; a copy would be gone after the iteration.
        setRect(settings, key, &value);
    }
}

void LayoutReader::readComponents(const Value& list, ScopeId scope,
                                  std::vector<ComponentSpec>& out) {
    for (const Value& entry : list.items) {
        if (auto c = readComponent(entry, scope))
            out.push_back(std::move(*c));
    }
}

std::optional<ComponentSpec> LayoutReader::readComponent(const Value& entry, ScopeId scope) {
    if (!expect(entry, Value::Kind::Map, "a component (a mapping with 'type:')"))
        return std::nullopt;
    const Value* type = entry.find("type");
    if (!type) {
        fail(entry, "a component needs a type");
        return std::nullopt;
    }
    if (!expect(*type, Value::Kind::String, "a component type name"))
        return std::nullopt;
    ComponentSpec spec;
    spec.where = &entry;
    spec.type = ComponentRegistry::find(type->text);
    // Components without a known type never enter the spec, which is why overrideComponents can
    // use the type without a null test.
    if (!spec.type) {
        fail(*type, "unknown component '" + type->text + "'");
        return std::nullopt;
    }
    readFields(entry, scope, spec);
    return spec;
}

// The keys of a component entry other than `type` and `enabled` are its declared fields.
void LayoutReader::readFields(const Value& entry, ScopeId scope, ComponentSpec& spec) {
    for (const auto& [key, value] : entry.entries) {
        if (key == "type")
            continue;
        if (key == "enabled") {
            if (expect(value, Value::Kind::Bool, "true or false"))
                spec.enabled = value.boolean;
            continue;
        }
        // Also reached from overrideComponents, so an override is held to the same declared fields
        // as the component entry itself and may set `enabled` as well.
        const FieldDecl* decl = spec.type->findField(key);
        if (!decl) {
            fail(value,
                 spec.type->name + " has no field '" + key + "' (" + fieldList(*spec.type) + ")");
            continue;
        }
        setField(spec, FieldSetting{decl, &value, scope});
    }
}

// Gives the part's document, or null when it could not be read or parsed. The outcome is kept in
// parts_ either way, so a broken part included five times is reported once, at its first include.
const Value* LayoutReader::parsedPart(const std::string& name, const Value& at) {
    auto it = parts_.find(name);
    if (it == parts_.end()) {
        const std::string display = displayDir_ + "/" + name + ".yaml";
        const std::filesystem::path file = screensDir_ / (name + ".yaml");
        std::string text, problem;
        ParsedLayouts::Doc doc;
        if (!readLayoutFile(file, text, problem)) {
            // An unreadable file is reported at the include that asked for it; a parse problem is
            // passed on as the parser worded it.
            fail(at, "cannot include '" + name + "': " + display + ": " + problem);
        } else if (doc = parsed_.parse(file.string(), display, std::move(text), problem); !doc) {
            problems_.push_back(problem);
        }
        it = parts_.emplace(name, std::move(doc)).first;
    }
    return it->second.get();
}

// `- include: parts/x` stands for the part's top nodes, in its place among its siblings.
void LayoutReader::readInclude(const Value& entry, ScopeId scope, int depth,
                               std::vector<NodeSpec>& out) {
    // readNodeList calls this only after finding the key, so the pointer is not null.
    const Value& include = *entry.find("include");
    if (!expect(include, Value::Kind::String, "the name of a layout part"))
        return;
    // Unknown keys are reported but do not stop the include, so problems inside the part still
    // come out in the same pass.
    for (const auto& [key, value] : entry.entries) {
        if (key != "include" && key != "name" && key != "overrides")
            fail(value,
                 "unknown key '" + key + "' in an include (an include has " + kIncludeKeys + ")");
    }
    const std::string& name = include.text;
    if (const std::string problem = contentPathProblem(name); !problem.empty()) {
        fail(include, "cannot include '" + name + "': " + problem);
        return;
    }
    // The stack holds only the includes now being expanded, so using a part twice side by side is
    // allowed; only a part inside itself is refused.
    if (std::find(includeStack_.begin(), includeStack_.end(), name) != includeStack_.end()) {
        fail(include, "include cycle: " + cycleText(includeStack_, name));
        return;
    }
    if (includeStack_.size() >= kMaxIncludeDepth) {
        fail(include,
             "includes are nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
        return;
    }
    // Recorded before the file is opened, so a part that fails to load still counts as included.
    included_.insert(name);
    const Value* doc = parsedPart(name, include);
    if (!doc)
        return;
    std::vector<NodeSpec> tops;
    // Each expansion gets its own scope, even of the same part, which keeps the equal names of two
    // copies apart.
    const ScopeId partScope = scopeCount_++;
    includeStack_.push_back(name);
    readLayout(*doc, partScope, depth, tops);
    includeStack_.pop_back();
    // Overrides come before the rename, so their paths use the part's own names: with `name:
    // Shop`, the path "Panel/Title" still finds the top node Panel. They are read in the scope of
    // the including file, not the part's.
    if (const Value* overrides = entry.find("overrides")) {
        if (expect(*overrides, Value::Kind::Map, "a mapping of node paths to changes"))
            applyOverrides(*overrides, tops, scope, depth);
    }
    if (const Value* rename = entry.find("name")) {
        // With no top node or several, there is no single node the new name could belong to.
        if (tops.size() != 1) {
            fail(*rename, "'name' renames the part's top node, but '" + name + "' has " +
                              std::to_string(tops.size()) + " top nodes");
        } else if (expect(*rename, Value::Kind::String, "a node name")) {
            if (const std::string problem = nameProblem(rename->text); !problem.empty())
                fail(*rename, problem);
            else
                tops.front().name = rename->text;
        }
    }
    for (NodeSpec& top : tops)
        out.push_back(std::move(top));
}

// Override paths name nodes of the part from its top: "Panel/Title".
void LayoutReader::applyOverrides(const Value& overrides, std::vector<NodeSpec>& tops,
                                  ScopeId scope, int depth) {
    for (const auto& [path, change] : overrides.entries) {
        // Each path is looked up afresh, because an earlier override may have appended children
        // and moved the nodes a kept pointer would refer to.
        if (NodeSpec* target = findSpec(tops, path, change))
            applyOverride(*target, change, scope, depth);
    }
}

// Walks one step per name and needs exactly one match at each level. The pointer returned leads
// into `tops` or a children list below it, and holds only until that list changes.
NodeSpec* LayoutReader::findSpec(std::vector<NodeSpec>& tops, const std::string& path,
                                 const Value& at) {
    std::vector<NodeSpec>* siblings = &tops;
    NodeSpec* found = nullptr;
    std::size_t start = 0;
    // `<=` gives a trailing slash or an empty path one more round, where the empty step is
    // refused. For "Panel/Title" the start goes 0, 6, 12, and 12 is past the length of 11.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") {
            fail(at, "override path '" + path +
                         "' must name nodes from the part's top, like "
                         "'Panel/Title'");
            return nullptr;
        }
        found = nullptr;
        int matches = 0;
        for (NodeSpec& candidate : *siblings) {
            // Keeps counting after the first match so that the message can say how many nodes
            // share the name.
            if (candidate.name == step && ++matches == 1)
                found = &candidate;
        }
        if (matches != 1) {
            fail(at, matches == 0
                         ? "override path '" + path + "': no node '" + step + "'"
                         : "override path '" + path + "' is ambiguous: " + std::to_string(matches) +
                               " nodes are named '" + step + "'");
            return nullptr;
        }
        siblings = &found->children;
        start = end + 1;
    }
    return found;
}

void LayoutReader::applyOverride(NodeSpec& node, const Value& change, ScopeId scope, int depth) {
    if (!expect(change, Value::Kind::Map,
                "a mapping of changes (" + std::string(kOverrideKeys) + ")"))
        return;
    for (const auto& [key, value] : change.entries) {
        if (key == "active") {
            if (expect(value, Value::Kind::Bool, "true or false"))
                node.active = value.boolean;
        } else if (key == "rect") {
            if (expect(value, Value::Kind::Map, "a mapping of rect values"))
                readRect(value, node.rect);
        } else if (key == "components") {
            if (expect(value, Value::Kind::Map, "a mapping of component types to fields"))
                overrideComponents(node, value, scope);
        } else if (key == "children") {
            // Appends to the children the part already gave the node; none of them is replaced or
            // removed.
            if (expect(value, Value::Kind::List, "a list of nodes"))
                readNodeList(value, scope, depth + 1, node.children);
        } else {
            fail(value, "unknown key '" + key + "' in an override (an override has " +
                            kOverrideKeys + ")");
        }
    }
}

// `components: {Text: {content: "..."}}` changes fields of the node's one Text component.
void LayoutReader::overrideComponents(NodeSpec& node, const Value& changes, ScopeId scope) {
    for (const auto& [typeName, fields] : changes.entries) {
        if (!expect(fields, Value::Kind::Map, "a mapping of fields"))
            continue;
        ComponentSpec* target = nullptr;
        int matches = 0;
        for (ComponentSpec& c : node.components) {
            if (c.type->name == typeName && ++matches == 1)
                target = &c;
        }
        if (matches != 1) {
            fail(fields, matches == 0
                             ? "node '" + node.name + "' has no " + typeName + " component"
                             : "node '" + node.name + "' has " + std::to_string(matches) + " " +
                                   typeName + " components; an override cannot tell them apart");
            // Only this component's changes are skipped; the other types in the mapping are still
            // applied.
            continue;
        }
        // Needs its own check because readFields passes over `type` without a word.
        if (fields.find("type"))
            fail(*fields.find("type"), "an override cannot change a component's type");
        readFields(fields, scope, *target);
    }
}

}  // namespace engine::detail
