/*
 * Forwards four save operations, reached by name through the component type or directly from C++,
 * to the dialogue controller that is live at the moment of the call; the component keeps no state
 * of its own.
 */
#include "dialogue/SaveSystemMethods.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"

namespace dialogue {
namespace {

// Looked up afresh for each operation, so no controller pointer is kept between calls. A null
// result is already logged, for example as "SaveSystemMethods.LoadSlot: ...", and callers just
// skip their work.
DialogueController* controllerFor(const char* operation) {
    DialogueController* controller = DialogueController::instance();
    if (!controller)
        engine::Log::error(std::string("SaveSystemMethods.") + operation + ": 沒有對話控制器");
    return controller;
}

}  // namespace

const engine::ComponentType& SaveSystemMethods::Type() {
    // Built once, on the first call. Layout actions and SendMessage find the operations by these
    // strings, so renaming one breaks its users without a compile error.
    static const engine::ComponentType type =
        engine::describe<SaveSystemMethods>("SaveSystemMethods")
            .op("SaveSlot", &SaveSystemMethods::saveSlot)
            .op("LoadSlot", &SaveSystemMethods::loadSlot)
            .op("DeleteSlot", &SaveSystemMethods::deleteSlot)
            .op("ResetDatabase", &SaveSystemMethods::resetDatabase);
    return type;
}
ENGINE_REGISTER_COMPONENT(SaveSystemMethods);

void SaveSystemMethods::saveSlot(int slot) {
    if (DialogueController* c = controllerFor("SaveSlot"))
        c->saveToSlot(slot);
}

void SaveSystemMethods::loadSlot(int slot) {
    if (DialogueController* c = controllerFor("LoadSlot"))
        c->loadFromSlot(slot);
}

void SaveSystemMethods::deleteSlot(int slot) {
    if (DialogueController* c = controllerFor("DeleteSlot"))
        c->deleteSlot(slot);
}

void SaveSystemMethods::resetDatabase() {
    if (DialogueController* c = controllerFor("ResetDatabase"))
        c->resetDatabase();
}

}  // namespace dialogue
