/*
 * Uploads the queue in rounds that keep themselves going. A timer calls round(), which takes one
 * batch and gives the request to the worker; the reply comes back through the pump's mailbox to
 * finish(), which acknowledges, parks or counts a failure and sets the timer for the next round.
 * inFlight_ is true from the hand-over until finish(), so a second batch cannot start in between.
 */
#include "services/AnalyticsUploader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/Backoff.h"
#include "services/HttpRequest.h"

namespace services {

// finish() asks this only after ruling out 2xx. 503 is sent again, for example, while 400, 404 or
// a 3xx is final.
bool AnalyticsUploader::retryCanHelp(int status) {
    // 0: no answer at all (refused connection, timeout, a broken network).
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

AnalyticsUploader::AnalyticsUploader(ServicePump& pump, AnalyticsQueue& queue,
                                     const AnalyticsSettings& settings)
    : pump_(pump), queue_(queue), settings_(settings) {
    // An empty URL means no uploads and gives no warning. A URL that does not parse is logged; in
    // both cases collector_ stays empty and start() does nothing.
    if (!settings_.collectorUrl.empty()) {
        collector_ = parseUrl(settings_.collectorUrl);
        if (!collector_)
            engine::Log::warning("analytics.collector_url 不是有效的 http(s) 位址,事件不會上傳");
    }
}

void AnalyticsUploader::start() {
    if (started_ || !collector_)
        return;
    started_ = true;
    scheduleRound(0);
}

std::string AnalyticsUploader::body(const EventBatch& batch) {
    nlohmann::json events = nlohmann::json::array();
    for (const QueuedEvent& e : batch.events) {
        events.push_back({{"event_id", e.eventId},
                          {"kind", e.kind},
                          {"status", e.status},
                          {"name", e.name},
                          {"session", e.session},
                          {"recorded_at", e.recordedAt}});
    }
    const nlohmann::json document{{"batch_id", batch.batchId},
                                  {"game", "casebook"},
                                  {"version", CASEBOOK_VERSION},
                                  {"events", std::move(events)}};
    // A name that is not valid UTF-8 is sent with replacement characters, not dropped.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Cancelling the earlier timer first keeps at most one round pending, whoever asks for it.
void AnalyticsUploader::scheduleRound(double seconds) {
    pump_.cancel(timer_);
    timer_ = pump_.after(seconds, lifeline_.wrap([this] { round(); }));
}

void AnalyticsUploader::round() {
    // Returning without a new timer does not stop the rounds: every path through finish()
    // schedules the next one.
    if (inFlight_)
        return;
    const auto batch = queue_.nextBatch(settings_.batchSize);
    if (!batch) {
        scheduleRound(settings_.uploadInterval);
        return;
    }
    inFlight_ = true;
    auto answer =
        lifeline_.wrap([this](const std::string& batchId, int status, const std::string& error) {
            finish(batchId, status, error);
        });
    // The job owns copies of the URL, batch id and body, so it reads neither the queue nor this
    // object while the request runs. `answer` is only carried along and is called from the
    // function posted to the mailbox.
    worker_.run([url = *collector_, batchId = batch->batchId, text = body(*batch),
                 mailbox = pump_.mailbox(), answer] {
        HttpRequest request;
        request.method = HttpRequest::Method::Post;
        request.url = url;
        request.headers.emplace_back("Idempotency-Key", batchId);
        request.body = text;
        request.contentType = "application/json";
        const HttpReply reply = sendHttpRequest(request);
        mailbox->post([answer, batchId, status = reply.status, error = reply.error] {
            answer(batchId, status, error);
        });
    });
}

void AnalyticsUploader::finish(const std::string& batchId, int status, const std::string& error) {
    inFlight_ = false;
    if (status >= 200 && status <= 299) {
        failures_ = 0;
        if (!queue_.acknowledge(batchId))
            engine::Log::warning("分析事件已上傳,但無法從佇列移除;下次以同一批號重送");
        // More may be waiting: the next round follows at once.
        scheduleRound(0);
        return;
    }
    if (!retryCanHelp(status)) {
        // The same bytes would be refused again: set the batch aside, keep its events for
        // support (`casebook events`), and go on with the next one.
        queue_.park(batchId, status);
        // A refusal is still an answer, so the run of failures ends and the next batch goes
        // without a wait.
        failures_ = 0;
        engine::Log::warning("分析事件批次 " + batchId + " 被收集端拒收 (HTTP " +
                             std::to_string(status) + "),已擱置;請檢查 analytics.collector_url");
        scheduleRound(0);
        return;
    }
    // Counted before the wait is worked out, so the first failure waits 2 seconds, the second 4,
    // the third 8. With a longest wait of 60, the sixth gives min(60, 64) = 60.
    ++failures_;
    queue_.recordFailure(batchId);
    const double wait = backoffSecondsCapped(failures_, settings_.retryMaxSeconds);
    // Status 0 has no HTTP code to show, so the transport's error text stands in.
    const std::string reason = status ? "HTTP " + std::to_string(status) : error;
    engine::Log::warning("分析事件上傳失敗 (" + reason + "),第 " + std::to_string(failures_) +
                         " 次," + std::to_string(static_cast<int>(wait)) + " 秒後重試");
    scheduleRound(wait);
}

}  // namespace services
