#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct yaml_event_s;

namespace engine {

// What a kind of content file allows beyond plain YAML, and how its messages name it.
struct YamlRules {
    // Names the file in messages: "a layout file holds one YAML document".
    std::string_view fileKind = "YAML file";
    // An anchor alone changes nothing; aliases (*name) are refused either way.
    bool anchorsAllowed = false;
    // Lists and mappings open at once; far deeper is not content but a broken or hostile file.
    std::size_t maxDepth = 64;
};

struct YamlError {
    enum class Kind { Unreadable, Syntax, SecondDocument, Anchor, Alias, TooDeep };

    Kind kind = Kind::Syntax;
    int line = 0;  // 1-based; 0 when the problem has no place in the text
    std::string message;
};

// One step through a YAML document: a scalar, the start of a list or a mapping, or the end of
// the innermost open one. A mapping's keys and values come in turn.
struct YamlEvent {
    enum class Type { Scalar, SequenceStart, MapStart, End };

    Type type = Type::Scalar;
    int line = 0;  // 1-based, where the node starts (its tag or anchor included)
    // A scalar written without quotes and without a tag, so it may read as null, a number or
    // a boolean; one in quotes, a block ("|", ">") or a tagged one is always a text.
    bool plain = true;
    std::string_view text;  // Scalar; valid until the next event
    std::string_view tag;   // empty when none was written; valid until the next event

    // Nothing written, "~" or null in one of its spellings, without quotes or tag.
    bool isNull() const;
};

// Walks the first document of a YAML text through the event parser of the C YAML library,
// which reads a large file several times faster than building a document model. Refuses
// aliases, a second document, and anchors or nesting beyond what the rules allow.
class YamlEventReader {
  public:
    // `text` must outlive the reader.
    YamlEventReader(std::string_view text, const YamlRules& rules);
    ~YamlEventReader();
    YamlEventReader(const YamlEventReader&) = delete;
    YamlEventReader& operator=(const YamlEventReader&) = delete;

    // The next event. False at the end of the text, or on a problem: then failed() is true
    // and error() says where and what.
    bool next(YamlEvent& event);
    bool failed() const { return failed_; }
    const YamlError& error() const { return error_; }

  private:
    struct Parser;

    bool fail(YamlError::Kind kind, int line, std::string message);
    bool take(YamlEvent& out);
    bool refusesAnchor(const yaml_event_s& event, int line);
    int problemLine() const;

    std::unique_ptr<Parser> parser_;
    std::string_view text_;
    YamlRules rules_;
    std::size_t depth_ = 0;
    int documents_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    YamlError error_;
};

}  // namespace engine
