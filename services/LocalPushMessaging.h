#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/Analytics.h"
#include "services/Inbox.h"
#include "services/MainThread.h"
#include "services/PushMessaging.h"
#include "services/ServiceSettings.h"

namespace services {

// The offline push messaging service. The registration token is made once, kept in the data
// folder (readable by the player's account only) and handed to every token subscriber; its
// value goes nowhere else. Links come from the command line (receiveLink) and, like push
// messages, from the inbox folder, which is looked at every `inboxPollSeconds`.
class LocalPushMessaging : public PushMessaging {
  public:
    // `analytics` receives the service's standard events.
    LocalPushMessaging(ServicePump& pump, const MessagingSettings& settings,
                       const std::filesystem::path& dataFolder, Analytics& analytics);

    void logLoginEvent() override;
    engine::Subscription onDynamicLink(std::function<void(const DynamicLink&)> handler) override;
    engine::Subscription onTokenReceived(
        std::function<void(const std::string& token)> handler) override;
    engine::Subscription onMessageReceived(
        std::function<void(const PushMessage&)> handler) override;

    // A link the game was started with (or handed while running).
    void receiveLink(const std::string& url);

    static std::filesystem::path inboxFolder(const std::filesystem::path& dataFolder) {
        return dataFolder / "inbox";
    }

  private:
    const std::string& token();
    bool keepToken() const;
    void pollInbox();
    void deliverLink(const DynamicLink& link);

    ServicePump& pump_;
    MessagingSettings settings_;
    std::filesystem::path tokenFile_;
    Inbox inbox_;
    Analytics& analytics_;
    std::string token_;
    std::vector<DynamicLink> heldLinks_;
    engine::Event<const DynamicLink&> links_;
    engine::Event<const std::string&> tokens_;
    engine::Event<const PushMessage&> messages_;
    Lifeline lifeline_;
};

}  // namespace services
