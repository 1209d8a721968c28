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
Value resolvePlain(const std::string& s) {
    if (isNullWord(s))
        return Value{};
    if (isTrueWord(s))
        return Value::ofBool(true);
    if (isFalseWord(s))
        return Value::ofBool(false);
    if (looksNumeric(s)) {
        std::int64_t i = 0;
        if (parsesWhole(s, i))
            return Value::ofInt(i);
        double d = 0;
        if (parsesWhole(s, d))
            return Value::ofFloat(d);
    }
    return Value::ofString(s);
}

// Builds the Value tree from the parser's events with an explicit stack, so deep nesting
// cannot exhaust the call stack here.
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

    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override {
        Value v;
        place(std::move(v), mark);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        throw ShapeError(lineOf(mark),
                         "aliases (*name) are not used in layouts; share nodes "
                         "with an include");
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t,
                  const std::string& value) override {
        if (awaitingKey()) {
            top().key = value;
            top().keyLine = lineOf(mark);
            top().haveKey = true;
            return;
        }
        place(scalar(mark, tag, value), mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        open(Value::Kind::List, mark);
    }
    void OnSequenceEnd() override { close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        open(Value::Kind::Map, mark);
    }
    void OnMapEnd() override { close(); }

  private:
    struct Frame {
        Value value;
        std::string key;
        int keyLine = 0;
        bool haveKey = false;
    };

    Frame& top() { return stack_.back(); }
    bool awaitingKey() const {
        return !stack_.empty() && stack_.back().value.kind == Value::Kind::Map &&
               !stack_.back().haveKey;
    }

    Value scalar(const YAML::Mark& mark, const std::string& tag, const std::string& value) const {
        if (tag == "?")
            return resolvePlain(value);
        if (tag == "!" || tag == "tag:yaml.org,2002:str")
            return Value::ofString(value);
        throw ShapeError(lineOf(mark), "the tag '" + tag + "' is not used in layouts");
    }

    void open(Value::Kind kind, const YAML::Mark& mark) {
        if (awaitingKey())
            throw ShapeError(lineOf(mark), "a mapping key must be a plain text");
        Frame f;
        f.value.kind = kind;
        f.value.file = file_;
        f.value.line = lineOf(mark);
        stack_.push_back(std::move(f));
    }

    void close() {
        Value done = std::move(top().value);
        stack_.pop_back();
        add(std::move(done));
    }

    void place(Value v, const YAML::Mark& mark) {
        if (awaitingKey())
            throw ShapeError(lineOf(mark), "a mapping key must be a plain text");
        v.file = file_;
        v.line = lineOf(mark);
        // An empty value ("key:" with nothing after it) belongs to its key's line.
        if (v.isNull() && !stack_.empty() && top().haveKey)
            v.line = top().keyLine;
        add(std::move(v));
    }

    void add(Value v) {
        if (stack_.empty()) {
            result_ = std::move(v);
            return;
        }
        Frame& f = top();
        if (f.value.kind == Value::Kind::List) {
            f.value.items.push_back(std::move(v));
            return;
        }
        if (f.value.find(f.key))
            throw ShapeError(f.keyLine, "the key '" + f.key + "' appears twice in this mapping");
        f.value.entries.emplace_back(std::move(f.key), std::move(v));
        f.key.clear();
        f.haveKey = false;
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
