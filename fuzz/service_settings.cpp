// Feeds arbitrary bytes to the reader of services.txt. Whatever the text, it ends in settings
// within the ranges the services rely on, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "services/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const services::ServiceSettings s = services::ServiceSettings::parse(text, "services.txt");
    const auto within = [](double v, double low, double high) { return v >= low && v <= high; };
    if (!within(s.ads.localLoadDelay, 0, 600) || !within(s.ads.localFillRate, 0, 1) ||
        !within(s.ads.localFailFirst, 0, 1000000) || !within(s.ads.localVideoSeconds, 0, 600) ||
        !within(s.messaging.inboxPollSeconds, 0.05, 3600) ||
        !within(s.analytics.batchSize, 1, 1000) || !within(s.analytics.uploadInterval, 0, 86400) ||
        !within(s.analytics.retryMaxSeconds, 2, 86400) ||
        (s.login.localConsent != "ask" && s.login.localConsent != "allow" &&
         s.login.localConsent != "deny"))
        __builtin_trap();
    engine::Log::clear();
    return 0;
}
