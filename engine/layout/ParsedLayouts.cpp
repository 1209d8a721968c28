#include "engine/layout/ParsedLayouts.h"

#include "engine/layout/YamlReader.h"

namespace engine::detail {

ParsedLayouts::Doc ParsedLayouts::parse(const std::string& file, const std::string& display,
                                        std::string text, std::string& error) {
    Entry& entry = files_[{file, display}];
    if (entry.doc && entry.text == text)
        return entry.doc;
    Doc doc = parseOnce(text, display, error);
    entry = doc ? Entry{std::move(text), doc} : Entry{};
    return doc;
}

ParsedLayouts::Doc ParsedLayouts::parseOnce(std::string_view text, const std::string& display,
                                            std::string& error) {
    auto doc = std::make_shared<Value>();
    if (!YamlReader::read(text, display, *doc, error))
        return nullptr;
    return doc;
}

}  // namespace engine::detail
