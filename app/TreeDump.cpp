/*
 * Builds the listing in one string as the world visits its nodes; a node with components A and B
 * ends its line in "A, B", one without components right after the second tab.
 */
#include "app/TreeDump.h"

#include "engine/core/Node.h"

namespace app {

std::string describeTree(const engine::World& world) {
    std::string out;
    world.forEachNode(
        [&out](engine::Node& node) {
            out += node.path();
            out += node.activeInHierarchy() ? "\tactive\t" : "\tinactive\t";
            bool first = true;
            for (const auto& c : node.components()) {
                if (!first)
                    out += ", ";
                out += c->type().name;
                first = false;
            }
            out += '\n';
        },
        true);
    return out;
}

}  // namespace app
