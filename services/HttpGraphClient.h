#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/HttpWorker.h"
#include "services/MainThread.h"
#include "services/SocialLogin.h"
#include "services/Url.h"

namespace services {

// Graph requests over HTTP(S) to the social network's graph host. The access token travels
// in the Authorization header, never in the address, and is never written to the log; the
// picture request carries no token. Answers come back on the main thread.
class HttpGraphClient : public GraphClient {
  public:
    // `graphHost` as in the settings: host[:port], https unless it starts with "http://".
    HttpGraphClient(ServicePump& pump, const std::string& graphHost);

    bool usable() const { return base_.has_value(); }

    void get(const std::string& pathAndQuery, const std::string& accessToken,
             SocialLogin::GraphCallback onResult) override;
    void getPicture(const std::string& userId, SocialLogin::PictureCallback onResult) override;

    // The reply of a graph request made into a result: pure, for the worker and the tests.
    static GraphResult readGraphReply(int status, const std::string& body);

  private:
    std::shared_ptr<Mailbox> mailbox_;
    std::optional<Url> base_;
    HttpWorker worker_;
    Lifeline lifeline_;
};

}  // namespace services
