#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/AnalyticsQueue.h"
#include "services/HttpWorker.h"
#include "services/MainThread.h"
#include "services/ServiceSettings.h"
#include "services/Url.h"

namespace services {

// Sends the queue to the collector in batches: POST of a JSON body to the collector URL,
// with the batch id in the body and in the Idempotency-Key header. A 2xx answer means the
// collector holds the batch (a repeated batch id is answered 2xx and counted once). No
// answer, 408, 429 and 5xx are retried after 2, 4, 8 ... seconds up to the configured longest
// wait, with the same batch; any other answer refuses the batch for good, and it is parked in
// the queue while the next batches go on. One batch is in flight at a time; the queue is touched
// only on the main thread, the request itself runs on a worker.
class AnalyticsUploader {
  public:
    AnalyticsUploader(ServicePump& pump, AnalyticsQueue& queue, const AnalyticsSettings& settings);

    // Starts the upload rounds; nothing happens without a usable collector URL.
    void start();
    bool started() const { return started_; }
    // Sends what waits now instead of at the next round (the app is going to the background);
    // nothing while a batch is on its way, while retries wait, or before the start.
    void sendNow();
    int consecutiveFailures() const { return failures_; }

    // The body of one batch, as sent.
    static std::string body(const EventBatch& batch);
    // Whether a request answered with `status` (0: no answer) may succeed when sent again.
    static bool retryCanHelp(int status);

  private:
    void scheduleRound(double seconds);
    void round();
    void finish(const std::string& batchId, int status, const std::string& error);

    ServicePump& pump_;
    AnalyticsQueue& queue_;
    AnalyticsSettings settings_;
    std::optional<Url> collector_;
    bool started_ = false;
    bool inFlight_ = false;
    int failures_ = 0;
    ServicePump::TimerId timer_ = 0;
    HttpWorker worker_;
    Lifeline lifeline_;
};

}  // namespace services
