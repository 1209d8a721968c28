#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {

template <class T>
T readFloatingPoint(const char* text, char** stop) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, stop);
    else if constexpr (std::is_same_v<T, double>)
        return std::strtod(text, stop);
    else
        return std::strtold(text, stop);
}

}  // namespace detail

// std::from_chars of a floating point number, through the C library: the same forms, in the
// "C" locale the game leaves in place: an optional minus, no leading space or plus, and no
// hexadecimal (the "0" of "0x1p3" is the number).
template <class T>
std::from_chars_result floatingPointFromChars(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits)))
        return {first, std::errc::invalid_argument};
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == first ? T(0) : -T(0);
        return {digits + 1, std::errc()};
    }
    const std::string text(first, last);
    char* stop = nullptr;
    errno = 0;
    const T read = detail::readFloatingPoint<T>(text.c_str(), &stop);
    if (stop == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* end = first + (stop - text.c_str());
    if (errno == ERANGE)
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

// std::from_chars for every number type the game reads. Older C++ libraries (the browser
// build's among them) read no floating point numbers there; for those the C library does.
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>)
        return floatingPointFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
