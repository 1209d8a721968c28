#pragma once

#include <filesystem>

#include "services/MainThread.h"
#include "services/ServiceSettings.h"
#include "services/SocialLogin.h"

namespace services {

// The offline login service. Logging in covers the game (the hide callback reports it),
// asks for consent (the settings' fixed answer, or the game's consent panel), and on consent
// the player is the profile of the settings. The login survives restarts as a session file
// in the data folder that records the granted permissions only, no token; the graph
// requests carry the settings' access token.
class LocalSocialLogin : public SocialLogin {
  public:
    LocalSocialLogin(ServicePump& pump, const LoginSettings& settings, GraphClient& graph,
                     std::filesystem::path sessionFile);

    // The game's consent panel; without one an "ask" consent counts as declined.
    void setConsentPrompt(ConsentPrompt* prompt) { prompt_ = prompt; }
    ConsentPrompt* consentPrompt() const { return prompt_; }

    bool isInitialized() const override { return initialized_; }
    void init(InitCallback onInitialized, HideCallback onHide) override;
    void activateApp() override;
    bool isLoggedIn() const override { return loggedIn_; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback onResult) override;
    void logOut() override;
    void graphRequest(const std::string& pathAndQuery, GraphCallback onResult) override;
    void pictureRequest(const std::string& userId, PictureCallback onResult) override;

  private:
    void askConsent(const std::vector<std::string>& permissions, std::function<void(bool)> answer);
    void finishLogin(bool granted, const std::vector<std::string>& permissions,
                     const LoginCallback& onResult);
    bool readSession() const;
    void writeSession(const std::vector<std::string>& permissions) const;

    ServicePump& pump_;
    LoginSettings settings_;
    GraphClient& graph_;
    std::filesystem::path sessionFile_;
    ConsentPrompt* prompt_ = nullptr;
    HideCallback onHide_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    bool loginRunning_ = false;
    Lifeline lifeline_;
};

}  // namespace services
