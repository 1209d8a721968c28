/*
 * Steps the game until two successive readings of the screen agree or the wait runs out, and
 * checks the frame it stopped on either way. Only a problem whose key is new gets a picture and a
 * place in the list.
 */
#include "app/playthrough/LayoutWatch.h"

#include "engine/core/Log.h"

namespace playthrough {

void LayoutWatch::look(const std::function<void()>& afterFrame) {
    engine::Harness& harness = game_.harness();
    for (float waited = 0; waited < kRestSeconds && !looker_.still(game_.world());
         waited += harness.dt()) {
        harness.frames(1);
        if (afterFrame)
            afterFrame();
    }
    for (LayoutProblem& problem : check_.check(game_.world(), looker_.look(game_.world()))) {
        if (!seen_.insert(problem.key()).second)
            continue;
        if (!shots_.empty())
            picture(problem);
        problems_.push_back(std::move(problem));
    }
}

void LayoutWatch::picture(LayoutProblem& problem) {
    std::error_code ec;
    std::filesystem::create_directories(shots_, ec);
    // The problem is stored after its picture is taken, so the current size plus one numbers the
    // files from layout-1.png.
    const std::filesystem::path file =
        shots_ / ("layout-" + std::to_string(problems_.size() + 1) + ".png");
    std::vector<engine::Rect> marks{problem.firstBox};
    if (!problem.second.empty())
        marks.push_back(problem.secondBox);
    std::string error;
    if (game_.screenshot(file, error, marks))
        problem.picture = file.string();
    else
        engine::Log::warning("no picture of a layout problem: " + error);
}

}  // namespace playthrough
