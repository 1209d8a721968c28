#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

// Turns the YAML text of a content file into a Value tree in which every value carries the
// file's name and its 1-based line. The layout loader's only way to YAML: it reads the
// events of YamlEventReader.
//
// Plain scalars read as null (~, null, or nothing), true/false, integers, numbers or text;
// quoted scalars are always text, so "007" stays a text. A file holds one document. Aliases
// are refused, so an anchor changes nothing: layouts share nodes through includes.
class YamlReader {
  public:
    // On failure returns false with "file:line: message" in `error`.
    static bool read(std::string_view text, const std::string& file, Value& out,
                     std::string& error);
};

}  // namespace engine
