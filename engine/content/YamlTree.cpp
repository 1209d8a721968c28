/*
 * Loads YAML text or a file into a tree of nodes that own their texts. parseYaml feeds each event
 * of the reader to a builder, which keeps the open collections on a stack and hangs a collection
 * into its parent once it ends. The file variant reads everything into memory first and then takes
 * the same path.
 */
#include "engine/content/YamlTree.h"

#include <memory>

#include "engine/core/WholeFiles.h"

namespace engine {
namespace {

YamlNode scalarNode(const YamlEvent& event) {
    YamlNode node;
    node.line = event.line;
    // Copied, since the event's view dies with the next event.
    node.text.assign(event.text);
    node.plain = event.plain;
    node.kind = event.isNull() ? YamlNode::Kind::Null : YamlNode::Kind::Scalar;
    return node;
}

// Builds the tree from the reader's events with an explicit stack of open collections.
class TreeBuilder {
  public:
    explicit TreeBuilder(YamlNode& root) : root_(root) {}

    void take(const YamlEvent& event) {
        switch (event.type) {
            case YamlEvent::Type::Scalar:
                place(scalarNode(event));
                break;
            case YamlEvent::Type::SequenceStart:
            case YamlEvent::Type::MapStart: {
                Open open;
                open.node.kind = event.type == YamlEvent::Type::SequenceStart
                                     ? YamlNode::Kind::Sequence
                                     : YamlNode::Kind::Map;
                open.node.line = event.line;
                stack_.push_back(std::move(open));
                break;
            }
            case YamlEvent::Type::End: {
                // Taken off the stack before it is placed, so that place sees the enclosing
                // collection on top, or an empty stack for the root.
                YamlNode done = std::move(stack_.back().node);
                stack_.pop_back();
                place(std::move(done));
                break;
            }
        }
    }

  private:
    struct Open {
        YamlNode node;
        std::unique_ptr<YamlNode> pendingKey;  // a mapping's key waiting for its value
    };

    // In a mapping, nodes alternate between key and value. For "a: 1", the node "a" waits in
    // pendingKey, then "1" completes the entry and clears it for the next key. Keys may themselves
    // be collections.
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
};

}  // namespace

const YamlNode* YamlNode::find(std::string_view key) const {
    // Searches in written order, so the first of two equal keys wins. A plain null key has kind
    // Null and is never found. The pointer is into entries and lasts only as long as they stay
    // unchanged.
    for (const auto& [k, v] : entries) {
        if (k.kind == Kind::Scalar && k.text == key)
            return &v;
    }
    return nullptr;
}

bool parseYaml(std::string_view text, const YamlRules& rules, YamlNode& root, YamlError& error) {
    root = YamlNode{};
    YamlEventReader reader(text, rules);
    TreeBuilder builder(root);
    YamlEvent event;
    while (reader.next(event))
        builder.take(event);
    // On success error is left as it was. On failure root can still be filled, as a second
    // document is refused only after the first was placed.
    if (reader.failed())
        error = reader.error();
    return !reader.failed();
}

bool parseYamlFile(const std::filesystem::path& file, const YamlRules& rules, YamlNode& root,
                   YamlError& error) {
    root = YamlNode{};
    std::string problem;
    const std::optional<std::string> text = readWholeFile(file, problem);
    if (!text) {
        error = {YamlError::Kind::Unreadable, 0, "cannot read the file"};
        return false;
    }
    // The reader only views the text, which lives here until parsing is done; the tree holds its
    // own copies.
    return parseYaml(*text, rules, root, error);
}

}  // namespace engine
