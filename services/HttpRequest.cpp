#include "services/HttpRequest.h"

#include <httplib.h>

namespace services {

HttpReply sendHttpRequest(const HttpRequest& request) {
    httplib::Client client(request.url.origin);
    client.set_connection_timeout(request.connectSeconds);
    client.set_read_timeout(request.readSeconds);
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
