/*
 * Splits an address into origin and path for the HTTP client, and percent-encodes text for use
 * inside a path. parseUrl settles the scheme first, cuts the rest at its first slash and checks
 * both halves character by character; one bad character refuses the whole address.
 */
#include "services/Url.h"

#include <algorithm>
#include <cstdio>

namespace services {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool isHostChar(unsigned char c) {
    return isUnreserved(c) || c == ':' || c == '[' || c == ']';
}

bool isPathChar(unsigned char c) {
    return c > 0x20 && c < 0x7F && c != '#';
}

}  // namespace

std::optional<Url> parseUrl(std::string_view text) {
    Url url;
    std::string_view rest = text;
    std::string scheme = "https://";
    if (rest.starts_with("http://")) {
        scheme = "http://";
        url.secure = false;
        rest.remove_prefix(7);
    } else if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else if (rest.find("://") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? "/" : rest.substr(slash);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
            return isHostChar(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    if (!std::all_of(path.begin(), path.end(),
                     [](char c) { return isPathChar(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    url.origin = scheme + std::string(host);
    url.path = std::string(path);
    return url;
}

std::string encodePathSegment(std::string_view segment) {
    std::string out;
    for (char ch : segment) {
        // Made unsigned first: a negative char would widen to a negative int and print as eight
        // hex digits instead of two.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            // Room for the percent sign, two hex digits and the closing null, so a space becomes
            // "%20".
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

}  // namespace services
