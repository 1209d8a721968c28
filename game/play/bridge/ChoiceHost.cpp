/*
 * Stores response buttons by number: 1 goes into reponseButton2, every other number into
 * reponseButton1.
 */
#include "game/play/bridge/ChoiceHost.h"

#include "game/play/bridge/MyResponseButton.h"

namespace game {

void ChoiceHost::rememberResponseButton(MyResponseButton* button, int buttonNumber) {
    if (buttonNumber == 1)
        reponseButton2 = button;
    else
        reponseButton1 = button;
}

}  // namespace game
