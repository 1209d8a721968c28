#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"

namespace game {

// Starts the analytics service when the game starts and stays for the whole run.
class MetrixInit : public engine::Component {
    ENGINE_COMPONENT(MetrixInit)

  public:
    static engine::SingleInstance<MetrixInit> instance;

  protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace game
