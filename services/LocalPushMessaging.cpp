/*
 * Delivers links, push messages and a registration token without a server. A timer empties the
 * inbox folder and passes each item to the subscribers, while links from the command line join the
 * same delivery step through the pump. Links that arrive before anyone listens are held for the
 * first subscriber; messages are not.
 */
#include "services/LocalPushMessaging.h"

#include <fstream>

#include "engine/core/Log.h"
#include "services/PrivateFile.h"
#include "services/RandomId.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// Guards against a damaged token file: anything but 32 lowercase hex digits on its first line
// leads to a new token.
bool isToken(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

LocalPushMessaging::LocalPushMessaging(ServicePump& pump, const MessagingSettings& settings,
                                       const fs::path& dataFolder, Analytics& analytics)
    : pump_(pump),
      settings_(settings),
      tokenFile_(dataFolder / "push-token"),
      inbox_(inboxFolder(dataFolder)),
      analytics_(analytics) {
    // An error is ignored here, since polling a missing folder just finds nothing and a sender
    // creates the folder itself.
    std::error_code ec;
    fs::create_directories(inbox_.folder(), ec);
    pump_.after(settings_.inboxPollSeconds, lifeline_.wrap([this] { pollInbox(); }));
}

void LocalPushMessaging::logLoginEvent() {
    analytics_.standardEvent("login");
}

engine::Subscription LocalPushMessaging::onDynamicLink(
    std::function<void(const DynamicLink&)> handler) {
    // Subscribed before the held links are posted, so a link arriving in between goes straight to
    // the handler.
    engine::Subscription subscription(links_, handler);
    if (!heldLinks_.empty()) {
        pump_.post(lifeline_.wrap([this, handler] {
            // The exchange empties the list before the first call. If two handlers subscribed
            // while links were held, the step that runs first gets them all and the other finds
            // none.
            for (const DynamicLink& link : std::exchange(heldLinks_, {}))
                handler(link);
        }));
    }
    return subscription;
}

engine::Subscription LocalPushMessaging::onTokenReceived(
    std::function<void(const std::string&)> handler) {
    engine::Subscription subscription(tokens_, handler);
    // The token file is read or made in this posted step, not during the subscription.
    pump_.post(lifeline_.wrap([this, handler] { handler(token()); }));
    return subscription;
}

engine::Subscription LocalPushMessaging::onMessageReceived(
    std::function<void(const PushMessage&)> handler) {
    return engine::Subscription(messages_, std::move(handler));
}

void LocalPushMessaging::receiveLink(const std::string& url) {
    pump_.post(lifeline_.wrap([this, link = DynamicLink{url}] { deliverLink(link); }));
}

void LocalPushMessaging::deliverLink(const DynamicLink& link) {
    if (links_.hasSubscribers())
        links_.raise(link);
    else
        heldLinks_.push_back(link);
}

// The token is issued once per installation: read back if kept, otherwise made and kept.
const std::string& LocalPushMessaging::token() {
    if (!token_.empty())
        return token_;
    std::ifstream in(tokenFile_);
    std::string kept;
    if (in && std::getline(in, kept) && isToken(kept)) {
        token_ = kept;
        return token_;
    }
    token_ = randomId();
    // A failed save does not stop delivery; the token stays valid in memory for this run.
    if (!keepToken())
        engine::Log::warning("推播註冊權杖無法保存,下次啟動會換新的");
    return token_;
}

// Written to a file only the player's account can read, created so from the start.
bool LocalPushMessaging::keepToken() const {
    return writePrivateFile(tokenFile_, token_ + "\n");
}

void LocalPushMessaging::pollInbox() {
    for (Inbox::Item& item : inbox_.take()) {
        if (item.link)
            deliverLink(*item.link);
        else if (item.message)
            messages_.raise(*item.message);
    }
    // Set again only after all items are handled, so two polls never overlap.
    pump_.after(settings_.inboxPollSeconds, lifeline_.wrap([this] { pollInbox(); }));
}

}  // namespace services
