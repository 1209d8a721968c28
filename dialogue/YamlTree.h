#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dialogue {

struct YamlEntry;

// A parsed YAML document as the conversation loader reads it: scalars, sequences and
// mappings with the line each starts on. Conversation files are the largest content the game
// reads at a stage's start, so they are parsed with the event parser of the C YAML library
// rather than built through a full document model.
struct YamlNode {
    enum class Kind { Null, Scalar, Sequence, Map };

    Kind kind = Kind::Null;
    // A scalar written in quotes or as a block ("|", ">") is always a text; a plain one may
    // read as a number or a boolean.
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

struct YamlError {
    int line = 0;
    std::string message;
};

// Parses the first document of `text`. False, with the place and reason in `error`, for
// text that is not YAML, that uses anchors or aliases, that holds more than one document or
// that nests deeper than the loader ever needs.
bool parseYaml(std::string_view text, YamlNode& root, YamlError& error);

}  // namespace dialogue
