/*
 * Changes the picture behind the conversation when a script asks for it, and keeps its name in a
 * dialogue variable from which it can be shown again. A command goes through change, which checks
 * the name, records it and lets a second image fade in over the node's own; finishFade then hands
 * the picture over and hides the second image. target_ is the state they share: it names the
 * picture being shown or faded to, so it is already the new one while the old is still visible.
 * After each change the picture the script is likely to need next is prepared.
 */
#include "game/play/StageBackdrop.h"

#include <algorithm>

#include "dialogue/DialogueController.h"
#include "dialogue/ScriptRegistry.h"
#include "dialogue/SequenceCommand.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/ContentPath.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"

namespace game {

engine::SingleInstance<StageBackdrop, engine::LaterCopies::Stay> StageBackdrop::instance;

const engine::ComponentType& StageBackdrop::Type() {
    static const engine::ComponentType type =
        engine::describe<StageBackdrop>("StageBackdrop")
            .field("incoming", &StageBackdrop::incoming, engine::required)
            .field("fadeSeconds", &StageBackdrop::fadeSeconds);
    return type;
}
ENGINE_REGISTER_COMPONENT(StageBackdrop);

// Lists the names in the order the entries stand in the database, each at its first place:
// commands for A, B, A give A, B. Commands with another number of arguments are passed over, as
// the command itself would refuse them.
std::vector<std::string> StageBackdrop::namesIn(const dialogue::DialogueDatabase& database) {
    std::vector<std::string> names;
    for (const dialogue::Conversation& conversation : database.conversations) {
        for (const dialogue::DialogueEntry& entry : conversation.entries) {
            for (const dialogue::SequenceCommand& command :
                 dialogue::parseSequence(entry.sequence).commands) {
                if (command.name == kCommand && command.args.size() == 1 &&
                    std::find(names.begin(), names.end(), command.args[0]) == names.end())
                    names.push_back(command.args[0]);
            }
        }
    }
    return names;
}

void StageBackdrop::onCreate() {
    instance.claim(*this);
    // The picture laid out on the node is both the first target and the one backToOpening returns
    // to.
    if (const engine::Image* image = shown())
        opening_ = target_ = image->picture();
}

void StageBackdrop::onEnable() {
    const engine::Handle<StageBackdrop> self(this);
    // The registry keeps this function beyond the call, so it holds a handle and reports a problem
    // once the component is gone; onDisable takes the command out again.
    dialogue::ScriptRegistry::of(*world()).registerCommand(
        kCommand, [self](const std::vector<std::string>& args, std::string& problem) {
            if (!self) {
                problem = "the stage screen has no background";
                return false;
            }
            if (args.size() != 1) {
                problem = "Background takes 1 argument, the background's name";
                return false;
            }
            return self->change(args[0], true, problem);
        });
}

void StageBackdrop::onDisable() {
    dialogue::ScriptRegistry::of(*world()).unregisterCommand(kCommand);
}

void StageBackdrop::onStart() {
    // Without a dialogue controller the list stays empty and prepareNext has nothing to prepare.
    if (dialogue::DialogueController* talk = dialogue::DialogueController::instance())
        order_ = namesIn(talk->database());
    prepareNext();
}

engine::Image* StageBackdrop::shown() const {
    return node()->getComponent<engine::Image>();
}

// Cuts the folder off to get the name scripts use; a picture from elsewhere keeps its full path.
std::string StageBackdrop::shownName() const {
    const std::string folder = kFolder;
    return target_.starts_with(folder) ? target_.substr(folder.size()) : target_;
}

// All checks come before the first change, so a refused name leaves picture, variable and running
// fade untouched and only fills problem.
bool StageBackdrop::change(const std::string& name, bool fade, std::string& problem) {
    const std::string picture = pictureOf(name);
    if (name.empty()) {
        problem = "Background: no background named";
        return false;
    }
    if (std::string why = engine::contentPathProblem(picture); !why.empty()) {
        problem = "Background(" + name + "): " + why;
        return false;
    }
    if (!world()->system<engine::Resources>().findPicture(picture)) {
        problem = "Background(" + name + "): no picture art/" + picture + ".svg or .png";
        return false;
    }
    if (dialogue::DialogueController* talk = dialogue::DialogueController::instance())
        talk->state().setVariable(kVariable, dialogue::Variant::ofText(name));
    // Compared with the target and not with the visible picture, so naming the same background
    // again during its fade doesn't restart it. The variable has been written by then in any case.
    if (picture == target_)
        return true;
    // Must come before target_ changes: finishFade puts target_ on the node's image, and with the
    // new value there the picture would jump instead of fading.
    finishFade();
    target_ = picture;
    engine::Image* image = shown();
    if (!fade || fadeSeconds <= 0 || !image) {
        if (image)
            image->setPicture(picture);
        prepareNext();
        return true;
    }
    incoming->setPicture(picture);
    // Made transparent before it is switched on, so the new picture can't show at full strength
    // before the fade.
    incoming->setAlpha(0);
    incoming->node()->setActive(true);
    const engine::Handle<StageBackdrop> self(this);
    fade_ = engine::fade(incoming.get(), 1, fadeSeconds).onComplete([self] {
        if (self)
            self->finishFade();
    });
    return true;
}

// The picture that faded in becomes the node's own, and the fading image goes out of the way.
void StageBackdrop::finishFade() {
    // The fading image being active is the sign that a fade is under way; otherwise the call does
    // nothing, so it can be made at any time.
    if (!incoming || !incoming->node()->activeSelf())
        return;
    // Needed when a new change cuts the fade short: the old tween must not go on working on an
    // image that is about to be reused.
    fade_.kill();
    if (engine::Image* image = shown())
        image->setPicture(target_);
    incoming->node()->setActive(false);
    incoming->setAlpha(0);
    prepareNext();
}

// With the order A, B, C, showing B prepares C, and showing C prepares nothing. A picture outside
// the list, such as an opening one no command names, prepares A.
void StageBackdrop::prepareNext() {
    const auto at = std::find(order_.begin(), order_.end(), shownName());
    const auto next = at == order_.end() ? order_.begin() : at + 1;
    if (next != order_.end())
        world()->preparePictures({pictureOf(*next)});
}

// Shows the picture at once, without a fade. A variable that is absent, empty or not text leaves
// the present picture standing.
void StageBackdrop::showSaved() {
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    const dialogue::Variant* saved = talk ? talk->state().variable(kVariable) : nullptr;
    if (!saved || saved->kind() != dialogue::Variant::Kind::Text || saved->text().empty())
        return;
    std::string problem;
    if (!change(saved->text(), false, problem))
        engine::Log::error("StageBackdrop: " + problem);
}

// Writes the name even if no command has run, so the state then holds the opening picture's name
// too.
void StageBackdrop::keepShownInState() {
    if (dialogue::DialogueController* talk = dialogue::DialogueController::instance())
        talk->state().setVariable(kVariable, dialogue::Variant::ofText(shownName()));
}

void StageBackdrop::backToOpening() {
    // Ends a running fade while target_ still names its picture; the opening picture then replaces
    // it at once. The dialogue variable keeps its value.
    finishFade();
    target_ = opening_;
    if (engine::Image* image = shown())
        image->setPicture(opening_);
    prepareNext();
}

}  // namespace game
