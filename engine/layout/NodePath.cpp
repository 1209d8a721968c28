/*
 * Walks a layout path one step at a time from a starting node, or from the named top nodes of a
 * file, and gives up at the first step that does not lead to exactly one node. The holder stands
 * for the screen's top level: the walk may pass through it but not end on it. Each failure writes
 * its reason before null is returned.
 */
#include "engine/layout/NodePath.h"

#include "engine/core/Node.h"

namespace engine::detail {
namespace {

// The one candidate named `name`, or null with the reason.
template <class Range, class Name, class Get>
Node* unique(const Range& candidates, Name nameOf, Get nodeOf, std::string_view name,
             std::string_view path, const std::string& where, std::string& problem) {
    Node* found = nullptr;
    int matches = 0;
    for (const auto& c : candidates) {
        // Counting goes on after the first match, so that the message can say how many nodes share
        // the name.
        if (nameOf(c) == name && ++matches == 1)
            found = nodeOf(c);
    }
    if (matches == 1)
        return found;
    problem = "path '" + std::string(path) + "': ";
    problem += matches == 0 ? "no node '" + std::string(name) + "' " + where
                            : std::to_string(matches) + " nodes named '" + std::string(name) +
                                  "' " + where + ", so the path is ambiguous";
    return nullptr;
}

Node* childNamed(Node& parent, std::string_view name, std::string_view path,
                 const std::string& where, std::string& problem) {
    return unique(
        parent.children(), [](const auto& c) -> const std::string& { return c->name(); },
        [](const auto& c) { return c.get(); }, name, path, where, problem);
}

}  // namespace

Node* findByLayoutPath(std::string_view path, Node& from, const std::vector<NamedTop>& tops,
                       const Node& holder, std::string& problem) {
    if (path.empty()) {
        problem = "the node path is empty";
        return nullptr;
    }
    const bool relative =
        path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
    // Null means that no step has been taken yet, so the first step of an absolute path is looked
    // up in tops, under the names the file itself uses.
    Node* current = relative ? &from : nullptr;
    // The cast lets the walk stand on the holder like on any other node; the last check keeps it
    // from being returned.
    Node* const top = const_cast<Node*>(&holder);
    std::size_t start = 0;
    // "<=" catches a trailing slash: after "A/" start is 2, equal to the size, and the empty step
    // is refused. After "A" start is 2 with size 1, and the loop ends.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view step = path.substr(start, end - start);
        start = end + 1;
        if (step.empty()) {
            problem = "path '" + std::string(path) + "' has an empty step";
            return nullptr;
        }
        if (!current) {
            current = unique(
                tops, [](const NamedTop& t) -> const std::string& { return t.name; },
                [](const NamedTop& t) { return t.node; }, step, path, "at the top of this file",
                problem);
        } else if (step == ".") {
            continue;
        } else if (step == "..") {
            if (current == top) {
                problem = "path '" + std::string(path) + "' goes above the top of the screen";
                return nullptr;
            }
            // A node without a parent counts as sitting directly below the holder. From such a
            // node, "../Title" goes to the holder and then to its child "Title".
            current = current->parent() ? current->parent() : top;
        } else {
            const std::string where = current == top ? std::string("at the top of the screen")
                                                     : "under '" + current->name() + "'";
            current = childNamed(*current, step, path, where, problem);
        }
        if (!current)
            return nullptr;
    }
    // Paths such as ".." from a top node end here.
    if (current == top) {
        problem = "path '" + std::string(path) + "' names the top of the screen, not a node";
        return nullptr;
    }
    return current;
}

}  // namespace engine::detail
