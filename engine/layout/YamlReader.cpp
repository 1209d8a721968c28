#include "engine/layout/YamlReader.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <cctype>
#include <charconv>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// A complaint about the document's shape, raised from inside the parser's callbacks.
struct ShapeError : std::runtime_error {
    ShapeError(int at, const std::string& message) : std::runtime_error(message), line(at) {}
    int line;
};

int lineOf(const YAML::Mark& mark) {
    return mark.is_null() ? 0 : mark.line + 1;
}

bool isNullWord(std::string_view s) {
    return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL";
}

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
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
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
// like stay text.
void resolvePlain(const std::string& s, Value& out) {
    if (isNullWord(s))
        return;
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

// Builds the Value tree from the parser's events, each value made in its final place. An
// explicit stack of the open lists and mappings keeps deep nesting off the call stack; a
// pointer into a parent stays valid because a parent gains no entry while a child is open.
class ValueBuilder : public YAML::EventHandler {
  public:
    explicit ValueBuilder(const std::string& file) : file_(file) {}

    Value take() { return std::move(result_); }
    bool documentSeen() const { return documents_ > 0; }

    void OnDocumentStart(const YAML::Mark& mark) override {
        if (++documents_ > 1)
            throw ShapeError(lineOf(mark), "a layout file holds one YAML document");
    }
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { slot(mark, true); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        throw ShapeError(lineOf(mark),
                         "aliases (*name) are not used in layouts; share nodes "
                         "with an include");
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t,
                  const std::string& value) override {
        if (awaitingKey()) {
            Frame& f = stack_.back();
            f.key = value;
            f.keyLine = lineOf(mark);
            f.haveKey = true;
            return;
        }
        const bool plain = tag == "?";
        if (!plain && tag != "!" && tag != "tag:yaml.org,2002:str")
            throw ShapeError(lineOf(mark), "the tag '" + tag + "' is not used in layouts");
        Value& v = slot(mark, false);
        if (plain) {
            resolvePlain(value, v);
        } else {
            v.kind = Value::Kind::String;
            v.text = value;
        }
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        open(Value::Kind::List, mark);
    }
    void OnSequenceEnd() override { stack_.pop_back(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        open(Value::Kind::Map, mark);
    }
    void OnMapEnd() override { stack_.pop_back(); }

  private:
    struct Frame {
        Value* value = nullptr;
        std::string key;
        int keyLine = 0;
        bool haveKey = false;
    };

    bool awaitingKey() const {
        return !stack_.empty() && stack_.back().value->kind == Value::Kind::Map &&
               !stack_.back().haveKey;
    }

    void open(Value::Kind kind, const YAML::Mark& mark) {
        Value& v = slot(mark, true);
        v.kind = kind;
        Frame frame;
        frame.value = &v;
        stack_.push_back(std::move(frame));
    }

    // The place the next value goes: the document itself, a list's next item or the value of
    // the pending mapping key. `atKey`: a value that may start on a later line than its key
    // (nothing, a block list or mapping) is reported at the key's line ("children:").
    Value& slot(const YAML::Mark& mark, bool atKey) {
        Value* v = &result_;
        int line = lineOf(mark);
        if (!stack_.empty()) {
            Frame& f = stack_.back();
            if (f.value->kind == Value::Kind::List) {
                v = &f.value->items.emplace_back();
            } else {
                if (!f.haveKey)
                    throw ShapeError(line, "a mapping key must be a plain text");
                if (f.value->find(f.key))
                    throw ShapeError(f.keyLine,
                                     "the key '" + f.key + "' appears twice in this mapping");
                if (atKey)
                    line = f.keyLine;
                v = &f.value->entries.emplace_back(std::move(f.key), Value{}).second;
                f.key.clear();
                f.haveKey = false;
            }
        }
        v->file = file_;
        v->line = line;
        return *v;
    }

    const std::string& file_;
    std::vector<Frame> stack_;
    Value result_;
    int documents_ = 0;
};

}  // namespace

bool YamlReader::read(std::string_view text, const std::string& file, Value& out,
                      std::string& error) {
    const std::string where = file.empty() ? std::string("<memory>") : file;
    try {
        std::istringstream in{std::string(text)};
        YAML::Parser parser(in);
        ValueBuilder builder(file);
        while (parser.HandleNextDocument(builder)) {
        }
        out = builder.take();
        if (!builder.documentSeen()) {
            out.file = file;
            out.line = 1;
        }
        return true;
    } catch (const ShapeError& e) {
        error = where + ":" + std::to_string(e.line) + ": " + e.what();
    } catch (const YAML::Exception& e) {
        error = where + ":" + std::to_string(lineOf(e.mark)) + ": bad YAML: " + e.msg;
    } catch (const std::exception& e) {
        error = where + ":0: cannot read the YAML: " + e.what();
    }
    return false;
}

}  // namespace engine
