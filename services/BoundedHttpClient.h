#pragma once

#include <httplib.h>

#include <memory>
#include <string>

namespace services {

// An HTTP client for an HttpWorker job. Each wait of a request (the connection, every send,
// every read) gives up after a few seconds without progress, so a server that accepted and
// never answers costs the job well under HttpWorker::kShutdownBound.
std::unique_ptr<httplib::Client> boundedHttpClient(const std::string& origin);

}  // namespace services
