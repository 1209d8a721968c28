#pragma once

#include "engine/core/Handle.h"

namespace game {

class MyResponseButton;

// What the choice menu needs of the in-stage controller: a place for the response buttons
// the best-choice hint marks, and coins for a choice. The in-stage controller implements it;
// the menu and the choice reward reach it by kind (world.findComponent<ChoiceHost>()).
class ChoiceHost {
  public:
    virtual ~ChoiceHost() = default;

    // The button registered with any number other than 1.
    engine::Handle<MyResponseButton> reponseButton1;
    // The button registered with number 1.
    engine::Handle<MyResponseButton> reponseButton2;

    // Called for each button the menu fills, in menu order: number 1 goes to reponseButton2,
    // every other number to reponseButton1, so a later button there replaces an earlier one.
    void rememberResponseButton(MyResponseButton* button, int buttonNumber);

    // Adds coins to the stored coins and shows the new count.
    virtual void AddCoin(int coin) = 0;
};

}  // namespace game
