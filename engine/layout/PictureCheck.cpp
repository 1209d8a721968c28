/*
 * Checks that pictures named by layouts or by a plain list can be found and decoded. The
 * constructors gather the places that name a picture, and start() looks up each distinct name once
 * and shares the found files among worker threads. Each worker writes its answers straight into
 * the strings of problemOf_, so that map may be read only after join(), which both result methods
 * call first. problems() then turns the answers per picture back into messages per place.
 */
#include "engine/layout/PictureCheck.h"

#include <algorithm>
#include <atomic>
#include <set>

#include "engine/core/UsableCores.h"

namespace engine {
namespace {

// Threads that decode pictures for a check: the CPUs it may use, never more than this.
constexpr unsigned kDecodeThreads = 8;

bool isPictureField(const std::vector<PictureField>& fields, const std::string& component,
                    const std::string& field) {
    for (const PictureField& f : fields) {
        if (f.component == component && f.field == field)
            return true;
    }
    return false;
}

std::string missingPicture(std::string_view picture) {
    const std::string name(picture);
    return "no picture '" + name + "' (art/" + name + ".svg or .png)";
}

// The file as the writer finds it: below the content folder when it is there, else whole
// (a copy the build made).
std::string shownPath(const std::filesystem::path& root, const std::filesystem::path& file) {
    // The comparison is purely textual: with root "content", "content/art/a.png" is shown as
    // "art/a.png", while "build/a.png" becomes "../build/a.png" and is shown whole. The result is
    // empty when no relative form exists, for example between an absolute and a relative path, and
    // must be tested before its first part is read.
    const std::filesystem::path inside = file.lexically_relative(root);
    return inside.empty() || *inside.begin() == ".." ? file.string() : inside.generic_string();
}

std::string decodingProblem(const std::filesystem::path& root, const PictureDecoder* decoder,
                            std::string_view picture, const std::filesystem::path& file) {
    // Without a decoder, a picture that was found counts as having no problem.
    if (!decoder)
        return {};
    if (std::string why = decoder->problemDecoding(file); !why.empty())
        return "picture '" + std::string(picture) + "' (" + shownPath(root, file) +
               ") cannot be decoded: " + why;
    return {};
}

// The picture paths the layouts name in `fields`, in the order they are written.
std::vector<const Value*> picturePlaces(const std::vector<ScannedLayout>& layouts,
                                        const std::vector<PictureField>& fields,
                                        const std::function<bool(const Value&)>& wanted) {
    // These pointers lead into the layouts passed in, so the layouts must outlive the check that
    // keeps them.
    std::vector<const Value*> places;
    auto note = [&](const Value& value) {
        if (value.kind == Value::Kind::String && !value.text.empty() && (!wanted || wanted(value)))
            places.push_back(&value);
    };
    for (const ScannedLayout& layout : layouts) {
        layout.forEachNode([&](const ScannedNode& node) {
            for (const ScannedComponent& component : node.components) {
                for (const auto& [field, value] : component.fields) {
                    if (!isPictureField(fields, component.type, field))
                        continue;
                    // A field may hold one picture or a list of them; list items that are not
                    // non-empty strings are skipped.
                    if (value.kind == Value::Kind::List) {
                        for (const Value& item : value.items)
                            note(item);
                    } else {
                        note(value);
                    }
                }
            }
        });
    }
    return places;
}

}  // namespace

// One file to decode. The picture name and the result pointer refer to a key and value in
// problemOf_, whose map entries keep their addresses as others are added.
struct LayoutPictureCheck::Decoding {
    std::string_view picture;
    std::filesystem::path file;
    std::string* problem;
};

std::vector<PictureField> enginePictureFields() {
    return {{"Image", "picture"}};
}

std::string pictureProblem(const Resources& resources, const PictureDecoder* decoder,
                           std::string_view picture) {
    const std::optional<std::filesystem::path> file = resources.findPicture(picture);
    return file ? decodingProblem(resources.root(), decoder, picture, *file)
                : missingPicture(picture);
}

std::map<std::string, std::string, std::less<>> pictureProblems(
    const Resources& resources, const PictureDecoder* decoder,
    const std::vector<std::string>& pictures) {
    LayoutPictureCheck check(pictures, resources, decoder);
    // Waits for the workers, then copies the map out before the local check that owns it is
    // destroyed.
    return check.problemsByPicture();
}

LayoutPictureCheck::LayoutPictureCheck(const std::vector<std::string>& pictures,
                                       const Resources& resources, const PictureDecoder* decoder) {
    for (const std::string& picture : pictures) {
        Value& value = owned_.emplace_back();
        value.kind = Value::Kind::String;
        value.text = picture;
    }
    // Pointers are taken in a second pass, once owned_ has stopped growing, so no later insertion
    // can move what they point to.
    for (const Value& value : owned_)
        places_.push_back(&value);
    start(resources, decoder);
}

LayoutPictureCheck::LayoutPictureCheck(const std::vector<ScannedLayout>& layouts,
                                       const std::vector<PictureField>& fields,
                                       const Resources& resources, const PictureDecoder* decoder,
                                       const std::function<bool(const Value&)>& wanted)
    : places_(picturePlaces(layouts, fields, wanted)) {
    start(resources, decoder);
}

void LayoutPictureCheck::start(const Resources& resources, const PictureDecoder* decoder) {
    for (const Value* value : places_) {
        // A name used in three places gets one entry, one lookup and at most one decode.
        auto [it, isNew] = problemOf_.emplace(value->text, std::string());
        if (!isNew)
            continue;
        if (const std::optional<std::filesystem::path> file = resources.findPicture(value->text))
            toDecode_.push_back({it->first, *file, &it->second});
        else
            it->second = missingPicture(value->text);
    }
    if (!decoder || toDecode_.empty())
        return;
    // Workers claim indexes from this counter, so no two decode the same file: with two files, the
    // claims 0 and 1 do work and higher ones end a loop. It is shared because the workers outlive
    // this call. Neither toDecode_ nor the map's set of entries may change once they run, which is
    // why they need no lock.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    auto work = [this, next, decoder, root = resources.root()] {
        for (std::size_t i = (*next)++; i < toDecode_.size(); i = (*next)++) {
            const Decoding& d = toDecode_[i];
            *d.problem = decodingProblem(root, decoder, d.picture, d.file);
        }
        // Runs once on each worker, after its last decode.
        decoder->threadEnds();
    };
    // The clamp keeps at least one worker: 0 cores give 1 thread, 4 give 4 and 16 give 8.
    const unsigned threads = std::clamp(usableCores(), 1U, kDecodeThreads);
    for (unsigned t = 0; t < threads; ++t)
        workers_.emplace_back(work);
}

LayoutPictureCheck::~LayoutPictureCheck() {
    // Destroying a thread that is still joinable ends the program, and the workers use this
    // object's members.
    join();
}

void LayoutPictureCheck::join() {
    for (std::thread& worker : workers_)
        worker.join();
    // Emptying the list makes a repeated join() harmless, as joining the same thread twice is an
    // error.
    workers_.clear();
}

const std::map<std::string, std::string, std::less<>>& LayoutPictureCheck::problemsByPicture() {
    join();
    return problemOf_;
}

std::vector<std::string> LayoutPictureCheck::problems() {
    join();
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const Value* value : places_) {
        // The lookup succeeds because start() entered the text of each place.
        const std::string& problem = problemOf_.find(value->text)->second;
        // A part included by several screens yields the same place and message repeatedly; the set
        // keeps the first, in place order.
        if (!problem.empty() && seen.insert(value->where() + ": " + problem).second)
            problems.push_back(value->where() + ": " + problem);
    }
    return problems;
}

}  // namespace engine
