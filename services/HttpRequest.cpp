#include "services/HttpRequest.h"

#include <httplib.h>

#include "services/HttpWorker.h"

namespace services {
namespace {

constexpr std::chrono::seconds kConnectLimit{2};
// Longest wait for the next bytes to go out or come in.
constexpr std::chrono::seconds kStallLimit{2};

// A request to a server that never answers ends after its connection and one stalled read.
static_assert(kConnectLimit + kStallLimit <= HttpWorker::kShutdownBound);

}  // namespace

HttpReply sendHttpRequest(const HttpRequest& request) {
    httplib::Client client(request.url.origin);
    client.set_connection_timeout(kConnectLimit);
    client.set_read_timeout(kStallLimit);
    client.set_write_timeout(kStallLimit);
    // The paths are ours and already encoded; the client must send them as they are.
    client.set_url_encode(false);
    client.set_follow_location(request.followRedirects);
    httplib::Headers headers(request.headers.begin(), request.headers.end());
    const httplib::Result reply =
        request.method == HttpRequest::Method::Post
            ? client.Post(request.url.path, headers, request.body, request.contentType)
            : client.Get(request.url.path, headers);
    if (!reply)
        return {0, {}, httplib::to_string(reply.error())};
    return {reply->status, reply->body, {}};
}

}  // namespace services
