/*
 * Plays a user's part in a World by queueing input and then running frames. The input calls queue
 * their events first and step() afterwards, so the frame that reads them has normally run when
 * they return. Frames go through step(), which either steps the world by dt_ or calls the
 * installed frame function. Once that function returns false, stopped_ stays set and step() does
 * nothing, so a loop waiting for progress needs a second way to end.
 */
#include "engine/harness/Harness.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

// A screen not readied within this many frames (ten seconds at 60 a second) counts as not
// loaded.
constexpr int kMostReadyingFrames = 600;

}  // namespace

void Harness::step() {
    if (stopped_)
        return;
    if (!frame_)
        world_.step(dt_);
    else
        stopped_ = !frame_();
}

bool Harness::load(const std::string& screen) {
    return world_.loadScreenNow(screen);
}

bool Harness::loadAtEndOfFrame(const std::string& screen) {
    bool loaded = false;
    // Subscribed before the request, so a load finishing inside the first step() is seen. A match
    // stays recorded even if another screen loads after it.
    const Subscription watch(world_.screenLoaded,
                             [&](const std::string& name) { loaded = loaded || name == screen; });
    world_.loadScreen(screen);
    step();
    // In a window the change waits a few frames for the next screen to be readied.
    for (int frame = 0; !loaded && world_.screenChangePending() && frame < kMostReadyingFrames;
         ++frame)
        step();
    // Still false when the pending change ended without this screen or the frame limit ran out.
    // After a stop, the remaining rounds pass without running frames.
    return loaded;
}

void Harness::frames(int count) {
    for (int i = 0; i < count; ++i)
        step();
}

void Harness::seconds(float seconds) {
    // The small slack absorbs rounding: if sixty steps add up to 0.9999999, one second counts as
    // reached and no 61st frame runs.
    const double end = world_.time().unscaledTime + seconds - 1e-6;
    while (world_.time().unscaledTime < end && !stopped_)
        step();
}

Node* Harness::node(std::string_view path) const {
    return world_.findByPath(path);
}

bool Harness::isActive(std::string_view path) const {
    const Node* n = node(path);
    return n && n->activeInHierarchy();
}

Vec2 Harness::centreOf(const Node& node) {
    const Rect r = node.localRect();
    return node.localToWorld().apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

Node* Harness::activeNode(std::string_view path, const char* action) const {
    Node* n = node(path);
    if (!n || !n->activeInHierarchy()) {
        Log::warning(std::string(action) + ": no active node at '" + std::string(path) + "'");
        return nullptr;
    }
    return n;
}

void Harness::sendPointer(PointerEvent::Type type, Vec2 at) {
    world_.input().queuePointer(PointerEvent{type, at, 0});
}

bool Harness::tap(std::string_view path) {
    Node* n = activeNode(path, "tap");
    if (!n)
        return false;
    const Vec2 at = centreOf(*n);
    sendPointer(PointerEvent::Type::Down, at);
    sendPointer(PointerEvent::Type::Up, at);
    step();
    return true;
}

bool Harness::press(std::string_view path) {
    Node* n = activeNode(path, "press");
    if (!n)
        return false;
    sendPointer(PointerEvent::Type::Down, centreOf(*n));
    step();
    return true;
}

bool Harness::release(std::string_view path) {
    Node* n = activeNode(path, "release");
    if (!n)
        return false;
    // The centre is worked out anew, so the up event follows a node that moved since press().
    sendPointer(PointerEvent::Type::Up, centreOf(*n));
    step();
    return true;
}

void Harness::back() {
    world_.input().pressBack();
    step();
}

bool Harness::type(std::string_view path, const std::string& text) {
    if (!tap(path))
        return false;
    world_.input().queueText(text);
    step();
    return true;
}

// One erase per byte is at least one per character; erasing an empty field does nothing.
bool Harness::clear(std::string_view path) {
    Node* n = activeNode(path, "clear");
    if (!n)
        return false;
    const TextInput* field = n->getComponent<TextInput>();
    if (!field) {
        Log::warning("clear: '" + std::string(path) + "' is not a text field");
        return false;
    }
    // Counted before the tap, because its frame may change the field or the tree.
    const std::size_t erases = field->text().size();
    if (!tap(path))
        return false;
    world_.input().queueText(std::string(erases, '\b'));
    step();
    return true;
}

}  // namespace engine
