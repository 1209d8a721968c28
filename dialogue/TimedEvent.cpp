#include "dialogue/TimedEvent.h"

namespace dialogue {
namespace {

// Frame times add up with rounding; a wait this close to its end is over.
constexpr double kDue = 1e-6;

}  // namespace

const engine::ComponentType& TimedEvent::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<TimedEvent>("TimedEvent");
        builder.field("delay", &TimedEvent::delay)
            .op("StartTimedEvent", &TimedEvent::start)
            .op("StopTimedEvent", &TimedEvent::stop);
        return engine::ComponentType(addActionFields(builder));
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(TimedEvent);

// A start before the component is enabled (from a neighbour's onCreate on the same node)
// still counts; the wait runs once the component does.
void TimedEvent::start() {
    waits_.push_back(delay > 0 ? delay : 0);
}

void TimedEvent::onUpdate(const engine::FrameTime& time) {
    std::size_t due = 0;
    for (double& w : waits_) {
        w -= time.dt;
        if (w <= kDue)
            ++due;
    }
    std::erase_if(waits_, [](double w) { return w <= kDue; });
    for (std::size_t i = 0; i < due && isActiveAndEnabled(); ++i)
        performActions(*this);
}

}  // namespace dialogue
