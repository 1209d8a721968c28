#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Sequence.h"

namespace services {
struct GraphResult;
struct LoginResult;
}  // namespace services

namespace game {

// The downloaded profile picture: the encoded picture, the rectangle it fills (the whole
// picture) and its pivot.
struct SocsPicture {
    std::string bytes;
    engine::Rect rect;
    engine::Vec2 pivot;
    bool empty() const { return bytes.empty(); }
};

// Connects the game to the social network's login: starts the service, reports the app's
// activation, logs the player in and out and mirrors the profile for display.
class SocsInit : public engine::Component {
    ENGINE_COMPONENT(SocsInit)

  public:
    static engine::SingleInstance<SocsInit> instance;

    std::string UserId;
    std::string UserName;
    std::string UserEmail;
    SocsPicture UserIcon;
    // Grows whenever UserIcon changes, so what shows it knows when to show it again.
    int UserIconRevision = 0;
    bool IsDownloadUserIcon = false;

    engine::Event<> LoginFinished;

    void CallSocsLogin();
    void CallSocsLogout();
    bool IsLogin() const;
    void OnLoginFinished();

    void InitCallback();
    void HandleResult(const services::LoginResult* result);
    void GetSocialnetInfo(const services::GraphResult& result);
    engine::Sequence GetSocsPhoto(std::string mUserId);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    void onHide(bool isGameShown);
    void activateAndFetch();
    void requestProfile();
};

}  // namespace game
