#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/Url.h"

namespace services {

// One HTTP request as the services send it, and what came back. Sent from an HttpWorker's
// job: it blocks until the answer, or until a wait (the connection, a send, a read) has made
// no progress for a few seconds, so a server that accepted and never answers costs the job
// well under HttpWorker::kShutdownBound.
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    Url url;  // the origin and the path, already encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;         // a POST's
    std::string contentType;  // a POST's
    bool followRedirects = false;
};

struct HttpReply {
    int status = 0;  // 0: no answer at all
    std::string body;
    std::string error;  // why there was no answer, for the log
};

HttpReply sendHttpRequest(const HttpRequest& request);

}  // namespace services
