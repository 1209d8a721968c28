/*
 * Turns YAML text into a tree of nodes by pulling events from libyaml one at a time. parseYaml
 * owns the parser and each event and hands the events to TreeBuilder, which copies out what it
 * keeps. Open collections wait on a stack; a finished node goes into the one on top, or becomes
 * the root when none is open. The first event that is refused ends the parse.
 */
#include "dialogue/YamlTree.h"

#include <yaml.h>

#include <memory>

namespace dialogue {
namespace {

// Conversation files nest a handful of levels; anything far deeper is not one.
constexpr std::size_t kMaxDepth = 64;

// libyaml counts lines from zero.
int lineOf(const yaml_mark_t& mark) {
    return static_cast<int>(mark.line) + 1;
}

YamlNode scalarNode(const yaml_event_t& event) {
    YamlNode node;
    node.line = lineOf(event.start_mark);
    const auto& s = event.data.scalar;
    node.text.assign(reinterpret_cast<const char*>(s.value), s.length);
    // A tag also makes a scalar not plain, so a tagged null stays a text just as a quoted "null"
    // does.
    node.plain = s.style == YAML_PLAIN_SCALAR_STYLE && !s.tag;
    const bool nullWord = node.text.empty() || node.text == "~" || node.text == "null" ||
                          node.text == "Null" || node.text == "NULL";
    // "a:" with nothing after it arrives as an empty plain scalar and becomes Null, while an empty
    // pair of quotes stays an empty Scalar.
    node.kind = node.plain && nullWord ? YamlNode::Kind::Null : YamlNode::Kind::Scalar;
    return node;
}

// Builds the tree from the parser's events with an explicit stack of open collections.
class TreeBuilder {
  public:
    explicit TreeBuilder(YamlNode& root) : root_(root) {}

    // False with `error` set when the event cannot be taken.
    bool take(const yaml_event_t& event, YamlError& error) {
        switch (event.type) {
            case YAML_DOCUMENT_START_EVENT:
                // Text without any document never gets here; it parses successfully and leaves the
                // root Null.
                if (++documents_ > 1)
                    return fail(event, "a conversation file holds one YAML document", error);
                return true;
            case YAML_SCALAR_EVENT:
                if (event.data.scalar.anchor)
                    return fail(event, "anchors (&name) are not used in conversation files", error);
                place(scalarNode(event));
                return true;
            case YAML_SEQUENCE_START_EVENT:
            case YAML_MAPPING_START_EVENT: {
                // Tested before the push, so 64 collections may be open at once and the 65th is
                // refused. The limit also bounds the recursion when the tree is destroyed.
                if (stack_.size() >= kMaxDepth)
                    return fail(event, "the file nests too deeply", error);
                // The event data is a union, so the anchor has to be read from the member that
                // matches the type.
                const bool anchored = event.type == YAML_SEQUENCE_START_EVENT
                                          ? event.data.sequence_start.anchor != nullptr
                                          : event.data.mapping_start.anchor != nullptr;
                if (anchored)
                    return fail(event, "anchors (&name) are not used in conversation files", error);
                Open open;
                open.node.kind = event.type == YAML_SEQUENCE_START_EVENT ? YamlNode::Kind::Sequence
                                                                         : YamlNode::Kind::Map;
                open.node.line = lineOf(event.start_mark);
                stack_.push_back(std::move(open));
                return true;
            }
            case YAML_SEQUENCE_END_EVENT:
            case YAML_MAPPING_END_EVENT: {
                // The parser pairs each end with a start, so the stack is not empty. The node is
                // moved out before the pop destroys its slot, and the pop comes before place so
                // that the parent is on top.
                YamlNode done = std::move(stack_.back().node);
                stack_.pop_back();
                place(std::move(done));
                return true;
            }
            case YAML_ALIAS_EVENT:
                return fail(event, "aliases (*name) are not used in conversation files", error);
            // The start and end of the stream and the end of a document add nothing to the tree.
            default:
                return true;
        }
    }

  private:
    struct Open {
        YamlNode node;
        std::unique_ptr<YamlNode> pendingKey;  // a mapping's key waiting for its value
    };

    static bool fail(const yaml_event_t& event, const char* message, YamlError& error) {
        error.line = lineOf(event.start_mark);
        error.message = message;
        return false;
    }

    // Files a finished node under the innermost open collection. In a mapping, nodes arrive as
    // key, value, key, value, and pendingKey tells which is due. For "a: [1]", "a" becomes the
    // pending key, the sequence opens above it and collects 1, and on closing is paired with "a".
    void place(YamlNode node) {
        if (stack_.empty()) {
            root_ = std::move(node);
            return;
        }
        Open& parent = stack_.back();
        if (parent.node.kind == YamlNode::Kind::Sequence) {
            parent.node.items.push_back(std::move(node));
        } else if (!parent.pendingKey) {
            parent.pendingKey = std::make_unique<YamlNode>(std::move(node));
        } else {
            parent.node.entries.push_back({std::move(*parent.pendingKey), std::move(node)});
            parent.pendingKey.reset();
        }
    }

    YamlNode& root_;
    std::vector<Open> stack_;
    int documents_ = 0;
};

}  // namespace

// Searches in written order, so of duplicate keys the later ones are reachable only through
// entries. Null and collection keys don't match: a plain null key is not found by "null", a quoted
// one is.
const YamlNode* YamlNode::find(std::string_view key) const {
    for (const auto& [k, v] : entries) {
        if (k.kind == Kind::Scalar && k.text == key)
            return &v;
    }
    return nullptr;
}

bool parseYaml(std::string_view text, YamlNode& root, YamlError& error) {
    // Clears what an earlier parse left, so a failure can't leave the old tree behind.
    root = YamlNode{};
    yaml_parser_t parser;
    if (!yaml_parser_initialize(&parser)) {
        error = {0, "the YAML parser could not start"};
        return false;
    }
    // libyaml reads from this buffer without copying it, so text must stay alive until the parser
    // is deleted.
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    TreeBuilder builder(root);
    bool ok = true;
    for (bool done = false; ok && !done;) {
        yaml_event_t event;
        // A failed parse yields no event to delete, so leaving the loop here still goes through
        // the parser's cleanup below.
        if (!yaml_parser_parse(&parser, &event)) {
            error.line = static_cast<int>(parser.problem_mark.line) + 1;
            error.message = parser.problem ? parser.problem : "not YAML";
            if (parser.context)
                error.message += std::string(" ") + parser.context;
            ok = false;
            break;
        }
        // Read before the event is deleted, because deleting clears it, type included.
        done = event.type == YAML_STREAM_END_EVENT;
        ok = builder.take(event, error);
        yaml_event_delete(&event);
    }
    yaml_parser_delete(&parser);
    return ok;
}

}  // namespace dialogue
