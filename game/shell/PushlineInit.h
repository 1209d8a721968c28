#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"

namespace services {
struct DynamicLink;
struct PushMessage;
}  // namespace services

namespace game {

// Connects the push messaging service when the game starts: records its login event and
// logs dynamic links, the registration token's arrival and push messages.
class PushlineInit : public engine::Component {
    ENGINE_COMPONENT(PushlineInit)

  public:
    static engine::SingleInstance<PushlineInit> instance;

    void OnDynamicLink(const services::DynamicLink& args);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const services::PushMessage& e);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
