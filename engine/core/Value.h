#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A parsed content value (a layout field, an action argument) that remembers where it was
// written, so every complaint about it can say file:line. The loaders turn YAML into this;
// engine code below them never sees the parser.
struct Value {
    enum class Kind { Null, Bool, Int, Float, String, List, Map };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Value> items;                            // List
    std::vector<std::pair<std::string, Value>> entries;  // Map, in written order
    std::string file;
    int line = 0;

    // Defaulted below the class: clang cannot define them inside it while `entries` holds
    // pairs of the still incomplete Value.
    Value();
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    static Value ofInt(std::int64_t v);
    static Value ofFloat(double v);
    static Value ofBool(bool v);
    static Value ofString(std::string v);

    bool isNull() const { return kind == Kind::Null; }
    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    double number() const { return kind == Kind::Int ? static_cast<double>(integer) : real; }
    const Value* find(const std::string& key) const;
    std::string where() const;     // "file:line"
    std::string describe() const;  // "an integer", "a list", ... for messages
};

inline Value::Value() = default;
inline Value::Value(const Value&) = default;
inline Value::Value(Value&&) noexcept = default;
inline Value& Value::operator=(const Value&) = default;
inline Value& Value::operator=(Value&&) noexcept = default;
inline Value::~Value() = default;

}  // namespace engine
