#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace dialogue {
class DialogueDatabase;
}

namespace game {

// The stage's background, which follows the scene: a conversation moves the story to another
// place with the sequencer command Background(name), and the picture art/Background/<name>
// cross-fades in over the one shown. The picture named next in the stage's conversations is
// decoded ahead while the scene plays, so the fade's first frame only takes it in.
//
// The name shown is kept in the dialogue variable "Background", so a resume point (and the
// stage's save slot) carry it; a stage whose conversations have not moved yet shows the
// picture its screen layout gives the node. It sits on "Canvas/image_Background", whose node
// the screen shake moves, and the picture fading in is a child of that node, so it shakes too.
//
// Layout fields: incoming (the child image that fades in), fadeSeconds.
class StageBackdrop : public engine::Component {
    ENGINE_COMPONENT(StageBackdrop)

  public:
    static engine::SingleInstance<StageBackdrop, engine::LaterCopies::Stay> instance;

    static constexpr const char* kCommand = "Background";
    static constexpr const char* kVariable = "Background";
    static constexpr const char* kFolder = "Background/";
    // The picture path of a background name: "duty_room" is "Background/duty_room".
    static std::string pictureOf(const std::string& name) { return kFolder + name; }
    // The background names the conversations of a set move to, in the order the files write
    // them, each once.
    static std::vector<std::string> namesIn(const dialogue::DialogueDatabase& database);

    engine::Handle<engine::Image> incoming;
    float fadeSeconds = 0.5f;

    // The picture the stage shows, or is fading in (a picture path, "Background/duty_room").
    const std::string& picture() const { return target_; }
    // Moves to the background `name`, cross-fading or at once; an empty name, one that leaves
    // the content folder or one without a picture changes nothing and says why in `problem`.
    bool change(const std::string& name, bool fade, std::string& problem);
    // Shows at once the background the dialogue state names, when the state was put in place
    // from a resume point; a state that names none leaves the picture as it is.
    void showSaved();
    // Writes the background shown into the dialogue state: the stage's save slot, loaded when
    // the stage opens, must not take the stage to the place where it last ended.
    void keepShownInState();
    // The stage starts over: back, at once, to the picture its screen opened on.
    void backToOpening();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

  private:
    engine::Image* shown() const;
    void finishFade();
    void prepareNext();
    std::string shownName() const;

    std::string opening_;
    std::string target_;
    engine::Tween fade_;
    std::vector<std::string> order_;
};

}  // namespace game
