#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "services/SocialLogin.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class ProfilePicture;

// The player's panel, opened from the main screen: the social login (the login manager
// SocsInit does the work), the local login's consent panel, and once logged in the profile
// name and picture with a logout button. While it lives it is the local login's consent
// prompt, so a login asks the player instead of being declined. The back key closes the
// consent panel (declining) or the panel.
class ProfilePanel : public engine::Component, public services::ConsentPrompt {
    ENGINE_COMPONENT(ProfilePanel)

  public:
    engine::Handle<engine::Node> Panel;
    engine::Handle<engine::Text> Text_Name;
    engine::Handle<engine::Text> Text_Status;
    engine::Handle<ProfilePicture> Picture;
    engine::Handle<engine::Button> Button_Login;
    engine::Handle<engine::Button> Button_Logout;
    engine::Handle<engine::Node> Consent;

    void Open();
    void Close();
    void Login();
    void Logout();
    void Allow();
    void Deny();

    void ask(const std::vector<std::string>& permissions,
             std::function<void(bool granted)> answer) override;

  protected:
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;
    void onDestroy() override;

  private:
    void answerConsent(bool granted);
    void refresh();

    std::function<void(bool)> pendingAnswer_;
    engine::Subscription loginFinished_;
    std::string outcome_;  // what the last login attempt came to, for the status line
    bool loginRunning_ = false;
    int shownPicture_ = -1;
};

}  // namespace game
