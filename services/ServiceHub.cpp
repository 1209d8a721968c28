#include "services/ServiceHub.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace services {
namespace {

ServiceHub*& live() {
    static ServiceHub* hub = nullptr;
    return hub;
}

// Stands in while no hub exists (a tool or test without services): says what it dropped.
class UnsetAnalytics : public Analytics {
  public:
    void initialize() override { say("啟動"); }
    bool isInitialized() const override { return false; }
    void progressionEvent(ProgressionStatus, std::string_view progression) override {
        say(progression);
    }
    void designEvent(std::string_view eventName) override { say(eventName); }
    void standardEvent(std::string_view eventName) override { say(eventName); }

  private:
    static void say(std::string_view what) {
        engine::Log::warning("分析服務尚未建立,未記錄: " + engine::escapeForLog(what));
    }
};

}  // namespace

// Members are initialised in their declaration order, which this list relies on: settings_ comes
// first because the others read it, graph_ before login_, which dereferences it, and analytics_
// before messaging_.
ServiceHub::ServiceHub(engine::World& world, engine::Database& database, ServiceSettings settings,
                       const std::filesystem::path& dataFolder)
    : settings_(std::move(settings)),
      pump_(pumpOf(world)),
      presenter_(pump_, settings_.ads.localVideoSeconds),
      ads_(pump_, settings_.ads, presenter_),
      graph_(makeGraph(pump_, settings_.login)),
      login_(pump_, settings_.login, *graph_, dataFolder / "login-session"),
      analytics_(pump_, database, settings_.analytics),
      messaging_(pump_, settings_.messaging, dataFolder, analytics_) {
    if (live())
        engine::Log::warning("已有一組外部服務,新的一組取代它");
    live() = this;
}

ServiceHub::~ServiceHub() {
    // A replaced hub must not clear its successor: after A and then B are made, destroying A
    // leaves B current. Destroying B leaves null, even if A still lives.
    if (live() == this)
        live() = nullptr;
}

void ServiceHub::presentAdsWith(std::unique_ptr<AdPresenter> presenter) {
    screenPresenter_ = std::move(presenter);
    if (screenPresenter_)
        ads_.setPresenter(*screenPresenter_);
    else
        ads_.setPresenter(presenter_);
}

ServiceHub* ServiceHub::current() {
    return live();
}

std::unique_ptr<GraphClient> ServiceHub::makeGraph(ServicePump& pump,
                                                   const LoginSettings& settings) {
    if (settings.graphHost.empty())
        return std::make_unique<LocalGraphClient>(pump, settings);
    return std::make_unique<HttpGraphClient>(pump, settings.graphHost);
}

Analytics& analytics() {
    static UnsetAnalytics unset;
    ServiceHub* hub = ServiceHub::current();
    return hub ? hub->analytics() : unset;
}

}  // namespace services
