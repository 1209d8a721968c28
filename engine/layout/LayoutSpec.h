#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Value.h"

namespace engine::detail {

// A layout after reading and include expansion, before any node exists. Overrides edit this
// form, so an included part is copied, adjusted and only then built. Values point into the
// parsed files, which the reader keeps until the build is done.

// Each file instance (the screen, every include of a part) is a scope: absolute paths written
// in it start at its own top nodes.
using ScopeId = int;

struct FieldSetting {
    const FieldDecl* decl = nullptr;
    const Value* value = nullptr;
    ScopeId scope = 0;  // where the value was written, which may be an including file
};

struct ComponentSpec {
    const ComponentType* type = nullptr;
    const Value* where = nullptr;  // the component's entry, for messages about it as a whole
    bool enabled = true;
    std::vector<FieldSetting> fields;
};

struct RectSetting {
    std::string key;
    const Value* value = nullptr;
};

// A node is a top node of the file it is written in, and of every file that includes that
// one at its top level; each of them may know it by another name (an include can rename it).
struct ScopeTop {
    ScopeId scope = 0;
    std::string name;
};

struct NodeSpec {
    std::string name;
    bool active = true;
    bool persistent = false;
    std::string persistentWhere;
    std::vector<RectSetting> rect;
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
    std::vector<ScopeTop> topOfScopes;
};

struct LayoutSpec {
    std::vector<NodeSpec> tops;
    int scopeCount = 0;
};

}  // namespace engine::detail
