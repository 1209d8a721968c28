#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/prefs/Database.h"
#include "services/Analytics.h"
#include "services/HttpGraphClient.h"
#include "services/LocalAdMediation.h"
#include "services/LocalGraphClient.h"
#include "services/LocalPushMessaging.h"
#include "services/LocalSocialLogin.h"
#include "services/QueuedAnalytics.h"
#include "services/ServiceSettings.h"
#include "services/TimedAdPresenter.h"

namespace services {

// The outside services of one run, made from the settings: house adverts, the local login
// (with the HTTP graph client when a graph host is set), local messaging and the queued
// analytics in the game's database. The program makes one after the World and the database
// and destroys it before them; while it lives, current() reaches it.
class ServiceHub {
  public:
    ServiceHub(engine::World& world, engine::Database& database, ServiceSettings settings,
               const std::filesystem::path& dataFolder);
    ~ServiceHub();
    ServiceHub(const ServiceHub&) = delete;
    ServiceHub& operator=(const ServiceHub&) = delete;

    // The live hub, or null before the program made one (the managers then log and wait).
    static ServiceHub* current();

    const ServiceSettings& settings() const { return settings_; }
    ServicePump& pump() { return pump_; }

    AdMediation& ads() { return ads_; }
    SocialLogin& login() { return login_; }
    PushMessaging& messaging() { return messaging_; }
    Analytics& analytics() { return analytics_; }

    // From now on house adverts show through `presenter` (the program's on-screen panel)
    // instead of the timed stand-in (null: the stand-in again); the hub keeps it.
    void presentAdsWith(std::unique_ptr<AdPresenter> presenter);

    // The local backends, for the program and the front end to feed.
    LocalAdMediation& localAds() { return ads_; }
    LocalSocialLogin& localLogin() { return login_; }
    LocalPushMessaging& localMessaging() { return messaging_; }
    QueuedAnalytics& queuedAnalytics() { return analytics_; }

  private:
    static std::unique_ptr<GraphClient> makeGraph(ServicePump& pump, const LoginSettings& settings);

    ServiceSettings settings_;
    ServicePump& pump_;
    TimedAdPresenter presenter_;
    std::unique_ptr<AdPresenter> screenPresenter_;
    LocalAdMediation ads_;
    std::unique_ptr<GraphClient> graph_;
    LocalSocialLogin login_;
    QueuedAnalytics analytics_;
    LocalPushMessaging messaging_;
    engine::Subscription away_;
};

// The analytics of the live hub; events sent before there is one are logged and dropped.
Analytics& analytics();

}  // namespace services
