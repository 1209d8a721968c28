#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dialogue {

// A value of the variable store, an actor field or a script argument: nothing, a boolean,
// an integer, a number or a text.
class Variant {
  public:
    enum class Kind { Empty, Bool, Int, Number, Text };

    Variant() = default;
    static Variant ofBool(bool value);
    static Variant ofInt(std::int64_t value);
    static Variant ofNumber(double value);
    static Variant ofText(std::string value);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool boolean() const { return boolean_; }
    std::int64_t integer() const { return integer_; }
    double number() const { return kind_ == Kind::Int ? static_cast<double>(integer_) : number_; }
    const std::string& text() const { return text_; }

    // How the value reads in a message or in the quest log: "42", "true", "菜鳥".
    std::string toString() const;
    // "an integer", "a text", ... for messages.
    static std::string_view kindName(Kind kind);

    friend bool operator==(const Variant&, const Variant&) = default;

  private:
    Kind kind_ = Kind::Empty;
    bool boolean_ = false;
    std::int64_t integer_ = 0;
    double number_ = 0;
    std::string text_;
};

}  // namespace dialogue
