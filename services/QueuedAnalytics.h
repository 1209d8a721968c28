#pragma once

#include <memory>
#include <string>

#include "services/Analytics.h"
#include "services/AnalyticsQueue.h"
#include "services/AnalyticsUploader.h"
#include "services/RandomId.h"

namespace services {

// The analytics service of the game: every event goes into the durable queue at once, and
// once initialised the uploader sends the queue to the collector, when one is configured.
class QueuedAnalytics : public Analytics {
  public:
    QueuedAnalytics(ServicePump& pump, engine::Database& database,
                    const AnalyticsSettings& settings);

    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void progressionEvent(ProgressionStatus status, std::string_view progression) override;
    void designEvent(std::string_view eventName) override;
    void standardEvent(std::string_view eventName) override;

    AnalyticsQueue& queue() { return queue_; }
    AnalyticsUploader& uploader() { return uploader_; }
    const std::string& session() const { return session_; }

  private:
    void record(std::string_view kind, std::string_view status, std::string_view name);

    AnalyticsQueue queue_;
    AnalyticsUploader uploader_;
    std::string session_ = randomId();
    bool initialized_ = false;
};

}  // namespace services
