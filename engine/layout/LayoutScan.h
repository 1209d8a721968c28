#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// What the layouts write, read without building anything, for checks of what they name
// (pictures, conversation files, message targets) that must say where it is written. Values
// keep their file and line, which may be a part's or an including file's.
struct ScannedComponent {
    std::string type;
    std::vector<std::pair<std::string, Value>> fields;  // after includes and overrides

    const Value* field(std::string_view name) const;
};

struct ScannedNode {
    std::string name;
    std::vector<ScannedComponent> components;
    std::vector<ScannedNode> children;

    // The node's first component of that type; null when it has none.
    const ScannedComponent* component(std::string_view type) const;
};

struct ScannedLayout {
    std::string name;  // as the game loads it: "stage1-1"; "parts/x" for a part on its own
    std::string file;  // "screens/stage1-1.yaml"
    std::vector<ScannedNode> tops;

    // Every node, depth first, in written order.
    void forEachNode(const std::function<void(const ScannedNode&)>& visit) const;
    // The first component of that type in written order, on any node; null when none has one.
    const ScannedComponent* findComponent(std::string_view type) const;
};

// Every screen below `root`/screens, and every part that no screen includes. Layouts that do
// not read are scanned as far as they read; their problems are validateAllLayouts' to report.
std::vector<ScannedLayout> scanLayouts(const std::filesystem::path& root);

}  // namespace engine
