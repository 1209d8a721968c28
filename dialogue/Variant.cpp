/*
 * Builds variants and writes them as text. Each factory sets the kind and the one field that goes
 * with it and leaves the others at their defaults. The defaulted equality relies on this, since it
 * compares all fields; it also makes the integer 1 differ from the number 1.
 */
#include "dialogue/Variant.h"

#include <sstream>

namespace dialogue {

Variant Variant::ofBool(bool value) {
    Variant v;
    v.kind_ = Kind::Bool;
    v.boolean_ = value;
    return v;
}

Variant Variant::ofInt(std::int64_t value) {
    Variant v;
    v.kind_ = Kind::Int;
    v.integer_ = value;
    return v;
}

Variant Variant::ofNumber(double value) {
    Variant v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

Variant Variant::ofText(std::string value) {
    Variant v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(value);
    return v;
}

std::string Variant::toString() const {
    switch (kind_) {
        case Kind::Empty:
            return "";
        case Kind::Bool:
            return boolean_ ? "true" : "false";
        case Kind::Int:
            return std::to_string(integer_);
        case Kind::Number: {
            std::ostringstream out;
            // 17 significant digits are enough to read a double back unchanged. The price is that
            // 0.1 comes out as "0.10000000000000001", while 1.0 is just "1".
            out.precision(17);
            out << number_;
            return out.str();
        }
        case Kind::Text:
            return text_;
    }
    return "";
}

std::string_view Variant::kindName(Kind kind) {
    switch (kind) {
        case Kind::Empty:
            return "nothing";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Number:
            return "a number";
        case Kind::Text:
            return "a text";
    }
    return "?";
}

}  // namespace dialogue
