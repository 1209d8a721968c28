#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace services {

struct DynamicLink {
    std::string url;  // exactly as received
};

struct PushMessage {
    std::string from;  // the sender
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

// The push messaging and dynamic link service. Notifications arrive on the game's main
// thread, in a later frame than the subscription. A registration token is handed to every
// token subscriber; a link that arrived before anyone listened is kept for the first link
// subscriber, as a link that opened the game must not be lost.
class PushMessaging {
  public:
    virtual ~PushMessaging() = default;

    // The service's standard login event, in the analytics it reports to.
    virtual void logLoginEvent() = 0;

    virtual engine::Subscription onDynamicLink(std::function<void(const DynamicLink&)> handler) = 0;
    virtual engine::Subscription onTokenReceived(
        std::function<void(const std::string& token)> handler) = 0;
    virtual engine::Subscription onMessageReceived(
        std::function<void(const PushMessage&)> handler) = 0;
};

}  // namespace services
