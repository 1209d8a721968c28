#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/layout/ParsedLayouts.h"

namespace engine::detail {

// Reads a layout file into a LayoutSpec: checks every key, finds each component type and
// field through the component registry, expands includes and applies their overrides. Every
// problem is recorded as "file:line: message" and reading goes on, so one pass reports all.
// The LayoutSpec it fills points into the files the reader parsed: read once per reader, and
// keep the reader until the nodes are built.
class LayoutReader {
  public:
    // Include names ("parts/dialogue_ui") are files below `screensDir`; messages name them
    // below `displayDir` ("screens/parts/dialogue_ui.yaml"). Files already parsed come from
    // `parsed`.
    LayoutReader(std::filesystem::path screensDir, std::string displayDir, ParsedLayouts& parsed,
                 std::vector<std::string>& problems);

    // `name` is how includes would name this file, for finding cycles.
    void readText(std::string_view text, const std::string& display, const std::string& name,
                  LayoutSpec& out);
    // A file goes through the parsed-file cache.
    void readFile(const std::filesystem::path& file, const std::string& display,
                  const std::string& name, LayoutSpec& out);

    // The names of the parts included so far, directly or through other parts.
    const std::set<std::string>& included() const { return included_; }

  private:
    void readLayout(const Value& doc, ScopeId scope, int depth, std::vector<NodeSpec>& out);
    void readNodeList(const Value& list, ScopeId scope, int depth, std::vector<NodeSpec>& out);
    std::optional<NodeSpec> readNode(const Value& entry, ScopeId scope, int depth);
    void readRect(const Value& rect, std::vector<RectSetting>& settings);
    void readComponents(const Value& list, ScopeId scope, std::vector<ComponentSpec>& out);
    std::optional<ComponentSpec> readComponent(const Value& entry, ScopeId scope);
    void readFields(const Value& entry, ScopeId scope, ComponentSpec& spec);
    void readInclude(const Value& entry, ScopeId scope, int depth, std::vector<NodeSpec>& out);
    const Value* parsedPart(const std::string& name, const Value& at);
    void readScreen(const Value& doc, const std::string& name, LayoutSpec& out);
    void applyOverrides(const Value& overrides, std::vector<NodeSpec>& tops, ScopeId scope,
                        int depth);
    void applyOverride(NodeSpec& node, const Value& change, ScopeId scope, int depth);
    void overrideComponents(NodeSpec& node, const Value& changes, ScopeId scope);
    NodeSpec* findSpec(std::vector<NodeSpec>& tops, const std::string& path, const Value& at);
    bool countNode(const Value& at);

    bool fail(const Value& at, const std::string& message);
    bool expect(const Value& v, Value::Kind kind, const std::string& what);

    std::filesystem::path screensDir_;
    std::string displayDir_;
    std::vector<std::string>& problems_;
    ParsedLayouts& parsed_;
    ParsedLayouts::Doc screen_;
    std::map<std::string, ParsedLayouts::Doc> parts_;
    std::vector<std::string> includeStack_;
    std::set<std::string> included_;
    int scopeCount_ = 0;
    int nodeCount_ = 0;
    bool tooLarge_ = false;
};

// Reads a whole file, refusing ones too large to be a layout. False with a reason.
bool readLayoutFile(const std::filesystem::path& file, std::string& text, std::string& problem);

}  // namespace engine::detail
