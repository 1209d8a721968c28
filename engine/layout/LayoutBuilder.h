#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/layout/NodePath.h"

namespace engine::detail {

// Makes the nodes of a LayoutSpec in two passes: first every node and component (no hook
// runs: the holder is not part of the world), then every field, so a path may name a node that
// comes later in the file.
class LayoutBuilder {
  public:
    LayoutBuilder(World& world, std::vector<std::string>& problems);

    // The holder of the top nodes, or null when anything was wrong.
    std::unique_ptr<Node> build(const LayoutSpec& spec);

  private:
    struct Made {
        Component* component;
        const ComponentSpec* spec;
    };

    void makeNode(const NodeSpec& spec, Node& parent, bool isTop);
    void applyRect(const NodeSpec& spec, Node& node);
    void readFields();
    void checkRequired(const ComponentSpec& spec);
    Node* resolve(const Value& path);

    World& world_;
    std::vector<std::string>& problems_;
    FieldReadContext context_;
    std::unique_ptr<Node> holder_;
    std::vector<std::vector<NamedTop>> scopeTops_;
    std::vector<Made> made_;
    Node* current_ = nullptr;  // the node whose field is being read
    ScopeId currentScope_ = 0;
};

}  // namespace engine::detail
