#pragma once

#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/YamlEventReader.h"
#include "engine/core/FromChars.h"

namespace engine {

struct YamlEntry;

// A parsed YAML document as the content loaders read it: scalars, sequences and mappings
// with the line each starts on, built from the events of YamlEventReader.
struct YamlNode {
    enum class Kind { Null, Scalar, Sequence, Map };

    Kind kind = Kind::Null;
    // A scalar written in quotes, as a block ("|", ">") or with a tag is always a text; a
    // plain one may read as a number or a boolean.
    bool plain = true;
    int line = 0;  // 1-based
    std::string text;
    std::vector<YamlNode> items;     // Sequence
    std::vector<YamlEntry> entries;  // Map, in written order

    bool isNull() const { return kind == Kind::Null; }
    bool isScalar() const { return kind == Kind::Scalar; }
    bool isSequence() const { return kind == Kind::Sequence; }
    bool isMap() const { return kind == Kind::Map; }
    // The value of the first entry with this scalar key; null when there is none.
    const YamlNode* find(std::string_view key) const;
};

struct YamlEntry {
    YamlNode key;
    YamlNode value;
};

// The whole scalar as a number of type T (integer or floating point), written with or
// without quotes and with an optional "+". False for anything else.
template <class T>
bool readNumber(const YamlNode& n, T& out) {
    if (!n.isScalar())
        return false;
    const std::string_view text = n.text;
    const bool plus = text.starts_with('+') && !text.starts_with("+-");
    const char* end = text.data() + text.size();
    const auto [stop, ec] = engine::fromChars(text.data() + (plus ? 1 : 0), end, out);
    return ec == std::errc() && stop == end;
}

// Parses the first document of `text`. False, with the place and reason in `error`, for
// text that is not YAML or that breaks the rules (see YamlEventReader).
bool parseYaml(std::string_view text, const YamlRules& rules, YamlNode& root, YamlError& error);

// The same for a whole file; one that cannot be read is a problem of kind Unreadable.
bool parseYamlFile(const std::filesystem::path& file, const YamlRules& rules, YamlNode& root,
                   YamlError& error);

}  // namespace engine
