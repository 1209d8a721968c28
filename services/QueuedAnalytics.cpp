#include "services/QueuedAnalytics.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace services {
namespace {

std::int64_t nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

QueuedAnalytics::QueuedAnalytics(ServicePump& pump, engine::Database& database,
                                 const AnalyticsSettings& settings)
    : queue_(database), uploader_(pump, queue_, settings) {}

void QueuedAnalytics::initialize() {
    // A second call must not start the uploader again.
    if (initialized_)
        return;
    initialized_ = true;
    uploader_.start();
    engine::Log::info("分析服務已啟動");
}

void QueuedAnalytics::progressionEvent(ProgressionStatus status, std::string_view progression) {
    record("progression", status == ProgressionStatus::Start ? "start" : "complete", progression);
}

void QueuedAnalytics::designEvent(std::string_view eventName) {
    record("design", "", eventName);
}

void QueuedAnalytics::standardEvent(std::string_view eventName) {
    record("standard", "", eventName);
}

void QueuedAnalytics::record(std::string_view kind, std::string_view status,
                             std::string_view name) {
    QueuedEvent event;
    event.eventId = randomId();
    event.kind = kind;
    event.status = status;
    event.name = name;
    event.session = session_;
    event.recordedAt = nowMilliseconds();
    if (!queue_.enqueue(event)) {
        engine::Log::error("分析事件無法寫入佇列: " + std::string(kind) + " " +
                           engine::escapeForLog(name));
        return;
    }
    engine::Log::debug("分析事件: " + std::string(kind) + " " + std::string(status) + " " +
                       engine::escapeForLog(name));
}

}  // namespace services
