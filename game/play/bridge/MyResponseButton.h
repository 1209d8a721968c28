#pragma once

#include <string>

#include "dialogue/ui/StandardResponseButton.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

// A button of the choice menu with a hint marker: the best-choice tool shows the marker on
// the recommended choice.
class MyResponseButton : public dialogue::StandardResponseButton {
    ENGINE_COMPONENT(MyResponseButton)
  public:
    static constexpr const char* kHintState = "Tips";

    engine::Handle<engine::Node> Tips_Image;
    // The hint marker: an object with an image.
    engine::Handle<engine::Image> Ori_Image;

    // Shows the marker for the state "Tips" (exactly so written) and hides it for any other.
    void SetStatImage(const std::string& stateName);
    // Makes the marker's image fully opaque at once.
    void SetImage();

    template <class C>
    static void declareHintMarkerFields(engine::ComponentTypeBuilder<C>& builder) {
        builder.field("Tips_Image", &MyResponseButton::Tips_Image)
            .field("Ori_Image", &MyResponseButton::Ori_Image, engine::required)
            .op("SetStatImage", &MyResponseButton::SetStatImage)
            .op("SetImage", &MyResponseButton::SetImage);
    }
};

}  // namespace game
