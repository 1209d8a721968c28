/*
 * Polls the back key each frame and uses it to open or close the quit dialog, while four
 * operations lead to other screens. CloseOBJ_First is the state the two halves of the dialog
 * share: empty means closed, set means open. Opening the dialog also wires its two buttons, and
 * every screen change goes through goTo, so each one clicks before it loads.
 */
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
            .field("Text_Version", &MainSceneControlller::Text_Version, engine::required)
            .field("Panel_Exit", &MainSceneControlller::Panel_Exit, engine::required)
            .field("Button_ExitGame", &MainSceneControlller::Button_ExitGame, engine::required)
            .field("Button_BackGame", &MainSceneControlller::Button_BackGame, engine::required)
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
    Text_Version->setText(std::string("V") + CASEBOOK_VERSION);
}

void MainSceneControlller::onUpdate(const engine::FrameTime&) {
    if (!world()->input().backPressed())
        return;
    // The handle doubles as the open flag, so a first press opens the dialog and a second closes
    // it; quitting takes a tap on the button.
    if (!CloseOBJ_First)
        openExitPanel();
    else
        closeExitPanel();
}

void MainSceneControlller::openExitPanel() {
    Panel_Exit->setActive(true);
    CloseOBJ_First = Panel_Exit;
    const engine::Handle<MainSceneControlller> self(this);
    // Replaces rather than adds, because this runs at each opening: added actions would pile up,
    // and after three openings one tap would run three of them. The captured handle is tested so
    // that a late click finds out whether the controller is gone.
    Button_ExitGame->replaceClickActions([self] {
        SoundManager::Play(&SoundManager::ButtonClickSound);
        if (self)
            self->world()->requestQuit();
    });
    Button_BackGame->replaceClickActions([self] {
        SoundManager::Play(&SoundManager::ButtonClickSound);
        if (self)
            self->closeExitPanel();
    });
}

void MainSceneControlller::closeExitPanel() {
    Panel_Exit->setActive(false);
    // Goes together with hiding the panel: if it stayed set, the next back press would close an
    // already hidden panel instead of opening it.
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
