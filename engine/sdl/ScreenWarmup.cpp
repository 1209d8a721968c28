/*
 * Walks an incoming screen's node tree twice: once for the pictures and texts the renderer should
 * ready, once for the jobs its components want done ahead. begin() hands the first lot to the
 * renderer and the second to a worker as one task; advance() is then called repeatedly, giving the
 * renderer a slice of time on each call, until it reports both finished.
 */
#include "engine/sdl/ScreenWarmup.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>

#include "engine/core/BesideTheFrame.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAhead.h"

namespace engine {
namespace {

// The text as the draw list will carry it, whatever its colour: a label that fades in is
// drawn with the same glyphs.
DrawText laidOutAs(const Text& text, const Node& node) {
    DrawText draw;
    draw.toWorld = node.localToWorld();
    draw.text = text.text();
    draw.rich = text.rich();
    draw.rect = node.localRect();
    draw.fontSize = text.fontSize();
    draw.bestFit = text.bestFit();
    draw.minFontSize = text.minFontSize();
    draw.maxFontSize = text.maxFontSize();
    draw.align = text.alignment();
    draw.wrap = text.wrap();
    draw.lineSpacing = text.lineSpacing();
    return draw;
}

// The words a component on the node will put in its Text at the start, if one says so.
std::string textAheadOn(const Node& node) {
    // The first component with a non-empty answer wins, in component order.
    for (const auto& component : node.components()) {
        if (const auto* source = dynamic_cast<const TextAhead*>(component.get()))
            if (std::string text = source->textAhead(); !text.empty())
                return text;
    }
    return {};
}

// The set only filters repeats, so look.pictures keeps the order of the tree, parents before
// children.
void gather(const Node& node, ScreenLook& look, std::set<std::string>& pictures) {
    for (const Image* image : node.getComponents<Image>()) {
        if (!image->picture().empty() && pictures.insert(image->picture()).second)
            look.pictures.push_back(image->picture());
    }
    for (const Text* text : node.getComponents<Text>()) {
        // Text announced by a component replaces the node's own before the emptiness test, so a
        // label that is still blank is laid out with its coming words.
        DrawText draw = laidOutAs(*text, node);
        if (std::string ahead = textAheadOn(node); !ahead.empty())
            draw.text = std::move(ahead);
        if (!draw.text.empty())
            look.texts.push_back(std::move(draw));
    }
    for (const auto& child : node.children())
        gather(*child, look, pictures);
}

void gatherWork(const Node& node, std::vector<std::function<void()>>& work) {
    for (const auto& component : node.components()) {
        if (std::function<void()> job = component->workAhead())
            work.push_back(std::move(job));
    }
    for (const auto& child : node.children())
        gatherWork(*child, work);
}

}  // namespace

ScreenLook lookOf(const Node& screen) {
    ScreenLook look;
    std::set<std::string> pictures;
    gather(screen, look, pictures);
    return look;
}

// The tree is walked here, before the task starts; the worker only calls the collected jobs, one
// after another in tree order.
void ScreenWarmup::begin(const Node& incoming) {
    const ScreenLook look = lookOf(incoming);
    renderer_.prepare(look.pictures, look.texts);
    std::vector<std::function<void()>> work;
    gatherWork(incoming, work);
    if (!work.empty())
        workAhead_.push_back(runBesideTheFrame([work = std::move(work)] {
            for (const std::function<void()>& job : work)
                job();
        }));
}

void ScreenWarmup::preparePictures(const std::vector<std::string>& pictures) {
    renderer_.prefetch(pictures);
}

// After 5 ms of drawing 8 are left, cut to 4; after 10 ms the slice is 3; after 12 ms only 1 is
// left, raised to 2 so that the readying still moves on.
double ScreenWarmup::sliceAfter(double drawMs) {
    return std::clamp(kFrameWorkMs - drawMs, kLeastSliceMs, kSliceMs);
}

bool ScreenWarmup::advance() {
    // Called before the && so that the renderer gets its slice even while work ahead is still
    // running.
    const bool drawn = renderer_.advancePreparation(sliceAfter(renderer_.lastDrawMs()));
    return workAheadDone() && drawn;
}

bool ScreenWarmup::workAheadDone() {
    // A wait of zero seconds only asks whether the task has ended, so the frame is not held up.
    std::erase_if(workAhead_, [](const std::future<void>& work) {
        return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    return workAhead_.empty();
}

}  // namespace engine
