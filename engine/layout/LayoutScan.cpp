/*
 * Reads the layouts below a content root into plain copies that can be searched without a World or
 * any built node. scanLayouts finds the files, scan runs a LayoutReader over each one, and scanned
 * copies the resulting spec into ScannedNode trees. The copies matter because the spec points into
 * documents that end with the reader and the cache. Problems are not reported: a faulty layout
 * yields whatever could be read from it.
 */
#include "engine/layout/LayoutScan.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/layout/LayoutReader.h"
#include "engine/layout/ParsedLayouts.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Carries over names, component types and the fields that were set; rect, active and enabled are
// left behind. Includes and overrides are already applied in the spec, so the copy shows the
// merged result.
ScannedNode scanned(const detail::NodeSpec& spec) {
    ScannedNode node{spec.name, {}, {}};
    for (const detail::ComponentSpec& c : spec.components) {
        ScannedComponent component{c.type ? c.type->name : std::string(), {}};
        for (const detail::FieldSetting& f : c.fields) {
            if (f.decl && f.value)
                component.fields.emplace_back(f.decl->name, *f.value);
        }
        node.components.push_back(std::move(component));
    }
    for (const detail::NodeSpec& child : spec.children)
        node.children.push_back(scanned(child));
    return node;
}

// A node is visited before its children and siblings keep their order, which is what makes "first"
// in findComponent well defined.
void visitAll(const std::vector<ScannedNode>& nodes,
              const std::function<void(const ScannedNode&)>& visit) {
    for (const ScannedNode& n : nodes) {
        visit(n);
        visitAll(n.children, visit);
    }
}

ScannedLayout scan(const fs::path& file, const std::string& name, const std::string& display,
                   detail::ParsedLayouts& parsed, const fs::path& screens,
                   std::set<std::string>& included) {
    std::vector<std::string> ignored;
    detail::LayoutReader reader(screens, "screens", parsed, ignored);
    detail::LayoutSpec spec;
    reader.readFile(file, display, name, spec);
    // Covers parts reached through other parts too, which scanLayouts relies on when it picks the
    // parts left over.
    included.insert(reader.included().begin(), reader.included().end());
    ScannedLayout layout{name, display, {}};
    for (const detail::NodeSpec& top : spec.tops)
        layout.tops.push_back(scanned(top));
    return layout;
}

}  // namespace

// Null means the layout does not set the field, so any default is for the caller to supply. The
// pointer leads into this component and lasts no longer than it.
const Value* ScannedComponent::field(std::string_view name) const {
    for (const auto& [key, value] : fields) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

const ScannedComponent* ScannedNode::component(std::string_view type) const {
    for (const ScannedComponent& c : components) {
        if (c.type == type)
            return &c;
    }
    return nullptr;
}

const ScannedComponent* ScannedLayout::findComponent(std::string_view type) const {
    const ScannedComponent* found = nullptr;
    // The walk cannot be stopped early, so the test keeps the first match while the rest are still
    // visited.
    forEachNode([&](const ScannedNode& n) {
        if (!found)
            found = n.component(type);
    });
    return found;
}

void ScannedLayout::forEachNode(const std::function<void(const ScannedNode&)>& visit) const {
    visitAll(tops, visit);
}

std::vector<ScannedLayout> scanLayouts(const fs::path& root) {
    const fs::path screens = root / "screens";
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code forms, a missing screens folder gives an empty result instead of an
    // exception.
    for (auto it = fs::recursive_directory_iterator(screens, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml")
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result the same on every run.
    std::sort(files.begin(), files.end());

    detail::ParsedLayouts parsed;
    std::set<std::string> included;
    std::vector<ScannedLayout> layouts;
    std::vector<std::string> parts;
    for (const fs::path& file : files) {
        std::string name = file.lexically_relative(screens).replace_extension().generic_string();
        // Parts wait until all screens are read, since only then is it known which of them some
        // screen includes.
        if (name.starts_with("parts/")) {
            parts.push_back(std::move(name));
            continue;
        }
        layouts.push_back(scan(file, name, "screens/" + name + ".yaml", parsed, screens, included));
    }
    for (const std::string& name : parts) {
        // The set keeps growing in this loop: if parts/a includes parts/b and no screen uses
        // either, a is scanned by itself and b is then skipped.
        if (!included.count(name))
            layouts.push_back(scan(screens / (name + ".yaml"), name, "screens/" + name + ".yaml",
                                   parsed, screens, included));
    }
    return layouts;
}

}  // namespace engine
