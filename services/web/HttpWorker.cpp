#include "services/HttpWorker.h"

namespace services {

// A browser page has no threads to block: a job runs when it is given, and its request
// answers at once (services/web/HttpRequest.cpp); its answer still reaches the game through
// the main thread's mailbox, as on a desktop.
HttpWorker::HttpWorker() = default;

HttpWorker::~HttpWorker() = default;

void HttpWorker::run(std::function<void()> job) {
    job();
}

}  // namespace services
