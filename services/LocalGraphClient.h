#pragma once

#include "services/MainThread.h"
#include "services/ServiceSettings.h"
#include "services/SocialLogin.h"

namespace services {

// The offline graph: "/me" answers with the profile from the settings, restricted to the
// requested fields; the picture is the configured picture file.
class LocalGraphClient : public GraphClient {
  public:
    LocalGraphClient(ServicePump& pump, const LoginSettings& settings)
        : pump_(pump), settings_(settings) {}

    void get(const std::string& pathAndQuery, const std::string& accessToken,
             SocialLogin::GraphCallback onResult) override;
    void getPicture(const std::string& userId, SocialLogin::PictureCallback onResult) override;

    GraphResult answer(const std::string& pathAndQuery) const;

  private:
    PictureResult picture(const std::string& userId) const;

    ServicePump& pump_;
    LoginSettings settings_;
    Lifeline lifeline_;
};

}  // namespace services
