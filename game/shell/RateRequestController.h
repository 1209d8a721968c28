#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "game/data/RateRequestStatus.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

// Asks the player to rate the game: armed when a finished chapter is closed, shown the next
// time the stage-select screen opens. "Rate now" opens the store page and ends the requests
// for good; "later" waits for the next chapter end.
class RateRequestController : public engine::Component {
    ENGINE_COMPONENT(RateRequestController)

  public:
    static engine::SingleInstance<RateRequestController, engine::LaterCopies::Stay> instance;
    static constexpr std::string_view AskStoreRequest = "AskStoreRequest";

    engine::Handle<engine::Button> Btn_GoRate;
    engine::Handle<engine::Button> Btn_Later;
    engine::Handle<engine::CanvasGroup> Panel_Rate;

    void ShowRateRequest();
    void rate_OK_Click();
    void rate_Later_Click();

    static void AskRequest();
    static void SaveAskStoreRequest(RateRequestStatus mValue);
    static int LoadAskStoreRequest();

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    void hidePanel();
};

}  // namespace game
