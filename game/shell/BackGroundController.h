#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Image;
}

namespace game {

// The main screen's background switcher. The picture it changes is the image on its
// object's second child; the choice is stored and shown again when the screen next opens.
class BackGroundController : public engine::Component {
    ENGINE_COMPONENT(BackGroundController)

  public:
    static engine::SingleInstance<BackGroundController> instance;

    // Picture paths of the selectable backgrounds, from 0.
    std::vector<std::string> backgorund_images;
    // The selection ring of each choice, in the same order: the ring of the background shown
    // again at the screen's start is drawn full, as a click on the choice would leave it.
    std::vector<engine::Handle<engine::Image>> choiceRings;

    void ChangeBackground(int background_Num);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    bool show(int background_Num);
    void markChosen(int background_Num);

    int restored_ = -1;
};

}  // namespace game
