#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"

namespace game {

// The main screen's background switcher. The picture it changes is the image on its
// object's second child; the choice is stored and shown again when the screen next opens.
class BackGroundController : public engine::Component {
    ENGINE_COMPONENT(BackGroundController)

  public:
    static engine::SingleInstance<BackGroundController> instance;

    // Picture paths of the selectable backgrounds, from 0.
    std::vector<std::string> backgorund_images;

    void ChangeBackground(int background_Num);

  protected:
    void onCreate() override;

  private:
    bool show(int background_Num);
};

}  // namespace game
