#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// An http(s) address split the way the HTTP client takes it.
struct Url {
    std::string origin;  // "https://host:port"
    std::string path;    // "/collect", "/" when none
    bool secure = true;
};

// "https://host[:port][/path]" or "http://..."; a bare "host[:port][/path]" is https. Empty
// for anything else (another scheme, spaces, control characters, no host).
std::optional<Url> parseUrl(std::string_view text);

// Percent-encodes everything but unreserved characters, for one path segment.
std::string encodePathSegment(std::string_view segment);

}  // namespace services
