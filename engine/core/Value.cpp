/*
 * Makes scalar content values, each factory setting the kind together with the one field that kind
 * uses, and answers the map lookups and source positions that messages need.
 */
#include "engine/core/Value.h"

namespace engine {

Value Value::ofInt(std::int64_t v) {
    Value out;
    out.kind = Kind::Int;
    out.integer = v;
    return out;
}

Value Value::ofFloat(double v) {
    Value out;
    out.kind = Kind::Float;
    out.real = v;
    return out;
}

Value Value::ofBool(bool v) {
    Value out;
    out.kind = Kind::Bool;
    out.boolean = v;
    return out;
}

Value Value::ofString(std::string v) {
    Value out;
    out.kind = Kind::String;
    out.text = std::move(v);
    return out;
}

// Searches in written order, so with duplicate keys the first entry wins. The pointer leads into
// entries and lasts only while they stay unchanged.
const Value* Value::find(const std::string& key) const {
    for (const auto& [name, value] : entries) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

// A value with neither file nor line set gives "<memory>:0".
std::string Value::where() const {
    return (file.empty() ? std::string("<memory>") : file) + ":" + std::to_string(line);
}

std::string Value::describe() const {
    switch (kind) {
        case Kind::Null:
            return "nothing";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a text";
        case Kind::List:
            return "a list";
        case Kind::Map:
            return "a mapping";
    }
    return "?";
}

}  // namespace engine
