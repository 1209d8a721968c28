/*
 * Claims the single instance, keeps its node across screens and then listens to the push messaging
 * service for the rest of the run. Creation settles which copy is live, and only that copy
 * subscribes at start. The three handlers do nothing but write to the log.
 */
#include "game/shell/PushlineInit.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "services/ServiceHub.h"

namespace game {

engine::SingleInstance<PushlineInit> PushlineInit::instance;

const engine::ComponentType& PushlineInit::Type() {
    static const engine::ComponentType type = engine::describe<PushlineInit>("PushlineInit");
    return type;
}
ENGINE_REGISTER_COMPONENT(PushlineInit);

void PushlineInit::onCreate() {
    if (!instance.claim(*this))
        return;
    world()->makePersistent(node());
}

void PushlineInit::onStart() {
    // A copy that lost the claim in onCreate stops here; otherwise each message would be handled
    // and logged twice.
    if (!instance.is(this))
        return;
    services::ServiceHub* hub = services::ServiceHub::current();
    if (!hub) {
        engine::Log::warning("沒有推播服務,連結與訊息不會送達");
        return;
    }
    services::PushMessaging& messaging = hub->messaging();
    messaging.logLoginEvent();
    // The handlers capture this, so their subscriptions are stored in the component instead of
    // being dropped when onStart returns.
    subscriptions_.push_back(
        messaging.onDynamicLink([this](const services::DynamicLink& l) { OnDynamicLink(l); }));
    subscriptions_.push_back(
        messaging.onTokenReceived([this](const std::string& t) { OnTokenReceived(t); }));
    subscriptions_.push_back(messaging.onMessageReceived(
        [this](const services::PushMessage& m) { OnMessageReceived(m); }));
}

// The link is logged as received, with control characters escaped so that no link can
// forge a line of the log.
void PushlineInit::OnDynamicLink(const services::DynamicLink& args) {
    engine::Log::info("Received dynamic link " + engine::escapeForLog(args.url));
}

// The parameter stays unnamed because only the token's arrival is logged, not its value.
void PushlineInit::OnTokenReceived(const std::string&) {
    engine::Log::info("Received a registration token");
}

void PushlineInit::OnMessageReceived(const services::PushMessage& e) {
    engine::Log::info("Received a new message from: " + engine::escapeForLog(e.from));
}

}  // namespace game
