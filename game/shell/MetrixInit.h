#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// Starts the analytics service when the game starts and stays for the whole run.
class MetrixInit : public engine::Component {
    ENGINE_COMPONENT(MetrixInit)

  public:
    static engine::Handle<MetrixInit> instance;

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
};

}  // namespace game
