/*
 * Goes through the scanned layouts, picks out the component fields listed as holding pictures, and
 * checks each path written there against the resources. The field list comes from the caller, so
 * components beyond the engine's own can be covered too. Messages carry the place where the value
 * is written, which can be a part shared by many screens.
 */
#include "engine/layout/PictureCheck.h"

#include <set>

namespace engine {
namespace {

bool isPictureField(const std::vector<PictureField>& fields, const std::string& component,
                    const std::string& field) {
    for (const PictureField& f : fields) {
        if (f.component == component && f.field == field)
            return true;
    }
    return false;
}

}  // namespace

std::vector<PictureField> enginePictureFields() {
    return {{"Image", "picture"}};
}

std::string pictureProblem(const Resources& resources, const PictureDecoder* decoder,
                           std::string_view picture) {
    const std::string name(picture);
    const std::optional<std::filesystem::path> file = resources.findPicture(picture);
    if (!file)
        return "no picture '" + name + "' (art/" + name + ".svg or .png)";
    // Without a decoder, finding the file is enough.
    if (!decoder)
        return {};
    if (std::string why = decoder->problemDecoding(*file); !why.empty())
        return "picture '" + name + "' (" + file->string() + ") cannot be decoded: " + why;
    return {};
}

std::vector<std::string> checkLayoutPictures(const std::vector<ScannedLayout>& layouts,
                                             const std::vector<PictureField>& fields,
                                             const Resources& resources,
                                             const PictureDecoder* decoder) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    auto check = [&](const Value& value) {
        // An empty text counts as no picture chosen, and values of other kinds are passed over,
        // including a list inside a list.
        if (value.kind != Value::Kind::String || value.text.empty())
            return;
        const std::string problem = pictureProblem(resources, decoder, value.text);
        // The place is part of the key: a part included by ten screens reports its bad path once,
        // while the same bad path written on two lines is reported twice.
        if (!problem.empty() && seen.insert(value.where() + ": " + problem).second)
            problems.push_back(value.where() + ": " + problem);
    };
    for (const ScannedLayout& layout : layouts) {
        layout.forEachNode([&](const ScannedNode& node) {
            for (const ScannedComponent& component : node.components) {
                for (const auto& [field, value] : component.fields) {
                    if (!isPictureField(fields, component.type, field))
                        continue;
                    // Each item of a list keeps its own line, so the message points at the bad
                    // item and not at the start of the list.
                    if (value.kind == Value::Kind::List) {
                        for (const Value& item : value.items)
                            check(item);
                    } else {
                        check(value);
                    }
                }
            }
        });
    }
    return problems;
}

}  // namespace engine
