#include "engine/layout/YamlReader.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/content/YamlEventReader.h"
#include "engine/core/FromChars.h"

namespace engine {
namespace {

// Layouts may carry anchors (they change nothing); aliases are refused with a hint at
// includes. The depth is the one layouts have always been read with.
const YamlRules kLayoutRules{.fileKind = "layout file", .anchorsAllowed = true, .maxDepth = 499};

// A complaint about the document's shape.
struct ShapeError {
    int line = 0;
    std::string message;
};

bool isTrueWord(std::string_view s) {
    return s == "true" || s == "True" || s == "TRUE";
}

bool isFalseWord(std::string_view s) {
    return s == "false" || s == "False" || s == "FALSE";
}

bool parsesWhole(std::string_view s, std::int64_t& out) {
    const char* begin = s.data() + (s.starts_with('+') ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parsesWhole(std::string_view s, double& out) {
    const char* begin = s.data() + (s.starts_with('+') ? 1 : 0);
    const auto [end, ec] = engine::fromChars(begin, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool looksNumeric(std::string_view s) {
    if (s.starts_with('+') || s.starts_with('-'))
        s.remove_prefix(1);
    return !s.empty() &&
           (std::isdigit(static_cast<unsigned char>(s[0])) ||
            (s[0] == '.' && s.size() > 1 && std::isdigit(static_cast<unsigned char>(s[1]))));
}

// Plain scalars follow the YAML 1.2 core schema (decimal numbers only); "yes", "on" and the
// like stay text. Null ones never come here.
void resolvePlain(std::string_view s, Value& out) {
    if (isTrueWord(s) || isFalseWord(s)) {
        out.kind = Value::Kind::Bool;
        out.boolean = isTrueWord(s);
        return;
    }
    if (looksNumeric(s)) {
        if (parsesWhole(s, out.integer)) {
            out.kind = Value::Kind::Int;
            return;
        }
        if (parsesWhole(s, out.real)) {
            out.kind = Value::Kind::Float;
            return;
        }
    }
    out.kind = Value::Kind::String;
    out.text = s;
}

// Builds the Value tree from the reader's events, each value made in its final place. An
// explicit stack of the open lists and mappings keeps deep nesting off the call stack; a
// pointer into a parent stays valid because a parent gains no entry while a child is open.
class ValueBuilder {
  public:
    explicit ValueBuilder(const std::string& file) : file_(file) {}

    Value take() { return std::move(result_); }
    bool nodeSeen() const { return nodeSeen_; }

    // The first problem with the document's shape stops the reading.
    std::optional<ShapeError> add(const YamlEvent& event) {
        nodeSeen_ = true;
        switch (event.type) {
            case YamlEvent::Type::Scalar:
                return event.isNull() ? slot(event.line, true).error : scalar(event);
            case YamlEvent::Type::SequenceStart:
                return open(Value::Kind::List, event.line);
            case YamlEvent::Type::MapStart:
                return open(Value::Kind::Map, event.line);
            case YamlEvent::Type::End:
                stack_.pop_back();
                return std::nullopt;
        }
        return std::nullopt;
    }

  private:
    struct Frame {
        Value* value = nullptr;
        std::string key;
        int keyLine = 0;
        bool haveKey = false;
    };

    // Where the next value goes, or why it cannot go there.
    struct Slot {
        Value* value = nullptr;
        std::optional<ShapeError> error;
    };

    bool awaitingKey() const {
        return !stack_.empty() && stack_.back().value->kind == Value::Kind::Map &&
               !stack_.back().haveKey;
    }

    std::optional<ShapeError> scalar(const YamlEvent& event) {
        if (awaitingKey()) {
            Frame& f = stack_.back();
            f.key = event.text;
            f.keyLine = event.line;
            f.haveKey = true;
            return std::nullopt;
        }
        if (!event.plain && !event.tag.empty() && event.tag != "!" &&
            event.tag != "tag:yaml.org,2002:str") {
            return ShapeError{event.line,
                              "the tag '" + std::string(event.tag) + "' is not used in layouts"};
        }
        Slot s = slot(event.line, false);
        if (s.error)
            return s.error;
        if (event.plain) {
            resolvePlain(event.text, *s.value);
        } else {
            s.value->kind = Value::Kind::String;
            s.value->text = event.text;
        }
        return std::nullopt;
    }

    std::optional<ShapeError> open(Value::Kind kind, int line) {
        Slot s = slot(line, true);
        if (s.error)
            return s.error;
        s.value->kind = kind;
        Frame frame;
        frame.value = s.value;
        stack_.push_back(std::move(frame));
        return std::nullopt;
    }

    // The place the next value goes: the document itself, a list's next item or the value of
    // the pending mapping key. `atKey`: a value that may start on a later line than its key
    // (nothing, a block list or mapping) is reported at the key's line ("children:").
    Slot slot(int line, bool atKey) {
        Value* v = &result_;
        if (!stack_.empty()) {
            Frame& f = stack_.back();
            if (f.value->kind == Value::Kind::List) {
                v = &f.value->items.emplace_back();
            } else {
                if (!f.haveKey)
                    return {nullptr, ShapeError{line, "a mapping key must be a plain text"}};
                if (f.value->find(f.key)) {
                    return {nullptr, ShapeError{f.keyLine, "the key '" + f.key +
                                                               "' appears twice in this mapping"}};
                }
                if (atKey)
                    line = f.keyLine;
                v = &f.value->entries.emplace_back(std::move(f.key), Value{}).second;
                f.key.clear();
                f.haveKey = false;
            }
        }
        v->file = file_;
        v->line = line;
        return {v, std::nullopt};
    }

    const std::string& file_;
    std::vector<Frame> stack_;
    Value result_;
    bool nodeSeen_ = false;
};

// The reader's own problems in the words layouts have always used.
std::string describe(const YamlError& error) {
    switch (error.kind) {
        case YamlError::Kind::Syntax:
            return "bad YAML: " + error.message;
        case YamlError::Kind::Alias:
            return "aliases (*name) are not used in layouts; share nodes with an include";
        default:
            return error.message;
    }
}

}  // namespace

bool YamlReader::read(std::string_view text, const std::string& file, Value& out,
                      std::string& error) {
    const std::string where = file.empty() ? std::string("<memory>") : file;
    YamlEventReader reader(text, kLayoutRules);
    ValueBuilder builder(file);
    YamlEvent event;
    while (reader.next(event)) {
        if (const auto shape = builder.add(event)) {
            error = where + ":" + std::to_string(shape->line) + ": " + shape->message;
            return false;
        }
    }
    if (reader.failed()) {
        error = where + ":" + std::to_string(reader.error().line) + ": " + describe(reader.error());
        return false;
    }
    out = builder.take();
    if (!builder.nodeSeen()) {
        out.file = file;
        out.line = 1;
    }
    return true;
}

}  // namespace engine
