#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

// The main screen "000_MainScene": the hub that leads to the stage select, the collection
// and the tool screen, with a quit dialog on the back key.
class MainSceneControlller : public engine::Component {
    ENGINE_COMPONENT(MainSceneControlller)

  public:
    engine::Handle<engine::Text> Text_Version;
    engine::Handle<engine::Node> Panel_Exit;
    engine::Handle<engine::Button> Button_ExitGame;
    engine::Handle<engine::Button> Button_BackGame;
    // What the back key closes next; on this screen only ever Panel_Exit.
    engine::Handle<engine::Node> CloseOBJ_First;

    void LoadScene();
    void GoToCollection();
    void GoToTool();
    void GoToMain();

  protected:
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void goTo(const std::string& screen);
    void openExitPanel();
    void closeExitPanel();
};

}  // namespace game
