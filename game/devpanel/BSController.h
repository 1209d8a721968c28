#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Dropdown;
class TextInput;
class Toggle;
}  // namespace engine

namespace game {

// The developer panel "_BS": sets progress values by hand for testing. Every control writes
// the progress store at once (DeveloperProgress); the panel keeps nothing of its own.
class BSController : public engine::Component {
    ENGINE_COMPONENT(BSController)

  public:
    engine::Handle<engine::Button> BT_EXP;
    engine::Handle<engine::TextInput> IF_EXP;
    engine::Handle<engine::Button> BT_Tickets;
    engine::Handle<engine::TextInput> IF_Tickets;
    engine::Handle<engine::Button> BT_Coins;
    engine::Handle<engine::TextInput> IF_Coins;
    engine::Handle<engine::Dropdown> Chapter;
    // One per chapter; only the chosen chapter's one is shown.
    std::vector<engine::Handle<engine::Dropdown>> Proof;
    engine::Handle<engine::Dropdown> Proof_Status;
    engine::Handle<engine::Button> BT_Update_Proof;
    engine::Handle<engine::Dropdown> CardType;
    // One per card type; the option index is the card's ID.
    std::vector<engine::Handle<engine::Dropdown>> CardChild;
    engine::Handle<engine::Dropdown> GetStatus;
    engine::Handle<engine::Button> BT_Update;
    engine::Handle<engine::Dropdown> ChapterLockNum;
    engine::Handle<engine::Dropdown> ChapterLockStatus;
    engine::Handle<engine::Button> BT_Update_Lock;
    engine::Handle<engine::Button> Back;
    engine::Handle<engine::Toggle> LevelLockTo;
    engine::Handle<engine::Toggle> LevelLockTo_CH2;

    void SetEXP(int EXP);
    void SetTickets(int TICKETS);
    void SetCoin(int COIN);
    void UpdateProof();
    void UpdateCard();
    void UpdateChapterLock();
    void LoadMain();
    void ChangeCardType();
    void ChangeProofCH();
    void GameReset();
    // Each writes its preset only while its toggle is on.
    void LevelLock();
    void LevelLockCH2();

  protected:
    void onStart() override;

  private:
    void bind(const engine::Handle<engine::Button>& button, void (BSController::*action)());
    void bindNumber(const engine::Handle<engine::Button>& button,
                    const engine::Handle<engine::TextInput>& input,
                    void (BSController::*setter)(int));
    void fillOptionLists();
};

}  // namespace game
