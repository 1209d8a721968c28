/*
 * Builds screens through a layout loader and can fill that loader's parse cache from a background
 * task. Both paths share loader_, while the problem list belongs to build() alone. The task uses
 * this object, so the destructor raises a stop flag and waits for the task before any member goes.
 */
#include "engine/layout/LayoutScreenSource.h"

#include <algorithm>
#include <system_error>

#include "engine/core/BesideTheFrame.h"
#include "engine/core/ContentRoot.h"

namespace engine {
namespace {

// A badly broken file can give hundreds of problems; the log gets the first ones.
constexpr std::size_t kProblemsInError = 20;

std::string joinProblems(const std::vector<std::string>& problems) {
    std::string out;
    for (std::size_t i = 0; i < problems.size() && i < kProblemsInError; ++i)
        out += "\n  " + problems[i];
    // With 23 problems, 20 are listed and the tail says 3 more; with exactly 20 there is no tail.
    if (problems.size() > kProblemsInError)
        out += "\n  (and " + std::to_string(problems.size() - kProblemsInError) + " more)";
    return out;
}

// The screens in the folder by name; parts sit in subfolders and come with their includes.
std::vector<std::string> screensIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".yaml" && entry.is_regular_file(error))
            names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

LayoutScreenSource::LayoutScreenSource() : LayoutScreenSource(contentRoot()) {}

LayoutScreenSource::LayoutScreenSource(std::filesystem::path contentRoot)
    : loader_(std::move(contentRoot)) {}

LayoutScreenSource::~LayoutScreenSource() {
    // Set before waiting, so the task ends after the screen in hand instead of reading all the
    // rest.
    stopReadingAhead_ = true;
    if (readingAhead_.valid())
        readingAhead_.wait();
}

std::unique_ptr<Node> LayoutScreenSource::build(World& world, const std::string& name,
                                                std::string& error) {
    lastProblems_.clear();
    std::unique_ptr<Node> holder = loader_.loadScreen(world, name, lastProblems_);
    if (!holder)
        error = std::to_string(lastProblems_.size()) +
                " problem(s) in the layout:" + joinProblems(lastProblems_);
    return holder;
}

void LayoutScreenSource::startReadingAhead() {
    // The future stays valid after the task ends, since its result is not taken, so a second call
    // starts nothing.
    if (readingAhead_.valid())
        return;
    readingAhead_ = runBesideTheFrame([this] {
        for (const std::string& screen : screensIn(loader_.screensFolder())) {
            if (stopReadingAhead_)
                return;
            loader_.readAhead(screen);
        }
        readAheadFinished_ = true;
    });
}

}  // namespace engine
