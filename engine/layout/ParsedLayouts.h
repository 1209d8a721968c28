#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine::detail {

// Layout files as parsed Value trees, kept while a file's text stays the same: the parts that
// every stage screen includes, and a screen visited again, go through the YAML parser once.
// The caller reads the file each time and hands in its text, so an edited file is parsed anew.
// A worker thread may parse files ahead into the same cache while the frame thread builds.
class ParsedLayouts {
  public:
    using Doc = std::shared_ptr<const Value>;

    // The parsed text of `file` (named `display` in messages); null with "file:line: message"
    // in `error` when the YAML is bad.
    Doc parse(const std::string& file, const std::string& display, std::string text,
              std::string& error);
    // Files parsed so far (texts not found in the cache), good or bad.
    std::size_t parses() const;
    // Parses without keeping anything.
    static Doc parseOnce(std::string_view text, const std::string& display, std::string& error);

  private:
    struct Entry {
        std::string text;
        Doc doc;
    };
    mutable std::mutex mutex_;  // guards files_ and parses_; a parse itself runs outside it
    std::map<std::pair<std::string, std::string>, Entry> files_;  // by file and display name
    std::size_t parses_ = 0;
};

}  // namespace engine::detail
