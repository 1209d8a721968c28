#include "game/shell/MainSceneControlller.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"
#include "game/shell/SoundManager.h"

namespace game {

const engine::ComponentType& MainSceneControlller::Type() {
    static const engine::ComponentType type =
        engine::describe<MainSceneControlller>("MainSceneControlller")
            .field("Text_Version", &MainSceneControlller::Text_Version)
            .field("Panel_Exit", &MainSceneControlller::Panel_Exit)
            .field("Button_ExitGame", &MainSceneControlller::Button_ExitGame)
            .field("Button_BackGame", &MainSceneControlller::Button_BackGame)
            .op("LoadScene", &MainSceneControlller::LoadScene)
            .op("GoToCollection", &MainSceneControlller::GoToCollection)
            .op("GoToTool", &MainSceneControlller::GoToTool)
            .op("GoToMain", &MainSceneControlller::GoToMain);
    return type;
}
ENGINE_REGISTER_COMPONENT(MainSceneControlller);

void MainSceneControlller::onStart() {
    // Back on the main screen nothing is being played, which also hides the stage's coins.
    PlayerPrefHelper::SetGameTiming(GameTiming::None);
    if (engine::Text* version = Text_Version.get())
        version->setText(std::string("V") + CASEBOOK_VERSION);
}

void MainSceneControlller::onUpdate(const engine::FrameTime&) {
    if (!world()->input().backPressed())
        return;
    if (!CloseOBJ_First)
        openExitPanel();
    else
        closeExitPanel();
}

void MainSceneControlller::openExitPanel() {
    engine::Node* panel = Panel_Exit.get();
    if (!panel)
        return;
    panel->setActive(true);
    CloseOBJ_First = panel;
    const engine::Handle<MainSceneControlller> self(this);
    if (engine::Button* exit = Button_ExitGame.get()) {
        exit->replaceClickActions([self] {
            SoundManager::Play(&SoundManager::ButtonClickSound);
            if (self)
                self->world()->requestQuit();
        });
    }
    if (engine::Button* back = Button_BackGame.get()) {
        back->replaceClickActions([self] {
            SoundManager::Play(&SoundManager::ButtonClickSound);
            if (self)
                self->closeExitPanel();
        });
    }
}

void MainSceneControlller::closeExitPanel() {
    if (engine::Node* panel = Panel_Exit.get())
        panel->setActive(false);
    CloseOBJ_First.reset();
}

void MainSceneControlller::goTo(const std::string& screen) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    world()->loadScreen(screen);
}

void MainSceneControlller::LoadScene() {
    goTo(ScreenNames::kLevelScene);
}
void MainSceneControlller::GoToCollection() {
    goTo(ScreenNames::kCollection);
}
void MainSceneControlller::GoToTool() {
    goTo(ScreenNames::kTool);
}
void MainSceneControlller::GoToMain() {
    goTo(ScreenNames::kMainScene);
}

}  // namespace game
