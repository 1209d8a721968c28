/*
 * Implements a component that notes its hooks in a shared journal and then runs the test's
 * callback, if one is set.
 */
#include "Recorder.h"

namespace engine::testing {

const ComponentType& Recorder::Type() {
    static const ComponentType type = describe<Recorder>("Recorder")
                                          .field("label", &Recorder::label)
                                          .field("target", &Recorder::target)
                                          .field("number", &Recorder::number);
    return type;
}
ENGINE_REGISTER_COMPONENT(Recorder);

std::vector<std::string>& Recorder::journal() {
    // Created on first use and shared by all recorders until the process ends.
    static std::vector<std::string> lines;
    return lines;
}

void Recorder::onCreate() {
    // Noted before the callback runs, so hooks it sets off appear after this entry.
    note("create");
    if (onCreateDo)
        onCreateDo(*this);
}

void Recorder::onStart() {
    note("start");
    if (onStartDo)
        onStartDo(*this);
}

void Recorder::onUpdate(const FrameTime&) {
    note("update");
    if (onUpdateDo)
        onUpdateDo(*this);
}

}  // namespace engine::testing
