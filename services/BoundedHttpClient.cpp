#include "services/BoundedHttpClient.h"

#include "services/HttpWorker.h"

namespace services {
namespace {

constexpr std::chrono::seconds kConnectLimit{2};
// Longest wait for the next bytes to go out or come in.
constexpr std::chrono::seconds kStallLimit{2};

// A request to a server that never answers ends after its connection and one stalled read.
static_assert(kConnectLimit + kStallLimit <= HttpWorker::kShutdownBound);

}  // namespace

std::unique_ptr<httplib::Client> boundedHttpClient(const std::string& origin) {
    auto client = std::make_unique<httplib::Client>(origin);
    client->set_connection_timeout(kConnectLimit);
    client->set_read_timeout(kStallLimit);
    client->set_write_timeout(kStallLimit);
    return client;
}

}  // namespace services
