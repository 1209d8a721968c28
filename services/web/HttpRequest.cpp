#include "services/HttpRequest.h"

namespace services {

// The browser build sends no requests of its own yet: every request is answered as one that
// got no answer, so the uploader keeps its queue and tries again later, and a graph request
// reports that it could not reach the host.
HttpReply sendHttpRequest(const HttpRequest&) {
    return {0, {}, "this browser build sends no HTTP requests"};
}

}  // namespace services
