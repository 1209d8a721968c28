/*
 * Keeps parsed layout trees by file and display name, and parses again when the text handed in
 * differs from the stored one. The mutex covers only the lookup and the store, so two threads may
 * parse the same text at once; both are counted and the later store stays.
 */
#include "engine/layout/ParsedLayouts.h"

#include "engine/layout/YamlReader.h"

namespace engine::detail {

ParsedLayouts::Doc ParsedLayouts::parse(const std::string& file, const std::string& display,
                                        std::string text, std::string& error) {
    const std::pair<std::string, std::string> key{file, display};
    {
        const std::lock_guard lock(mutex_);
        if (auto it = files_.find(key);
            it != files_.end() && it->second.doc && it->second.text == text)
            return it->second.doc;
    }
    Doc doc = parseOnce(text, display, error);
    const std::lock_guard lock(mutex_);
    ++parses_;
    // A failed parse stores an empty entry, so the next call parses again and fills in the error
    // again. Trees already handed out outlive their replacement through the shared pointer.
    files_[key] = doc ? Entry{std::move(text), doc} : Entry{};
    return doc;
}

std::size_t ParsedLayouts::parses() const {
    const std::lock_guard lock(mutex_);
    return parses_;
}

ParsedLayouts::Doc ParsedLayouts::parseOnce(std::string_view text, const std::string& display,
                                            std::string& error) {
    auto doc = std::make_shared<Value>();
    if (!YamlReader::read(text, display, *doc, error))
        return nullptr;
    return doc;
}

}  // namespace engine::detail
