/*
 * Sends graph and picture requests as blocking jobs on a worker thread and brings each outcome
 * back through the mailbox. The caller's thread checks the arguments and builds the path; the job
 * then sends the request, turns the reply into a result and posts it. A bad address, a dead
 * connection, a refused status and a good body all reach the callback the same way, as a posted
 * result.
 */
#include "services/HttpGraphClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "services/HttpRequest.h"
#include "services/ImageSize.h"

namespace services {
namespace {

// Counted in bytes of the server's text, before escaping.
constexpr std::size_t kQuotedErrorLength = 200;

HttpRequest graphRequest(const Url& base, const std::string& path) {
    HttpRequest request;
    request.url = Url{base.origin, path, base.secure};
    return request;
}

// The error message a graph host puts in its JSON reply, if any, made safe to log.
std::string serverMessage(const std::string& body) {
    // With exceptions off, malformed text parses to a discarded value, which is no object, so an
    // HTML error page simply gives an empty message.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("error") && json["error"].is_object()) {
        const auto& error = json["error"];
        if (error.contains("message") && error["message"].is_string())
            return engine::escapeForLog(
                error["message"].get<std::string>().substr(0, kQuotedErrorLength));
    }
    return {};
}

std::string transportError(const HttpReply& reply) {
    return "無法連線到圖譜伺服器: " + reply.error;
}

// Expects `path` to start with a slash and avoids doubling it: "/v1/" or "/v1" with "/me" gives
// "/v1/me", and "/" with "/me" gives "/me".
std::string joinPath(const std::string& basePath, const std::string& path) {
    if (basePath == "/")
        return path;
    return (basePath.ends_with('/') ? basePath.substr(0, basePath.size() - 1) : basePath) + path;
}

}  // namespace

HttpGraphClient::HttpGraphClient(ServicePump& pump, const std::string& graphHost)
    : mailbox_(pump.mailbox()), base_(parseUrl(graphHost)) {
    // Construction still succeeds; usable() is then false and each request answers with an error.
    if (!base_)
        engine::Log::warning("login.graph_host 不是有效的位址,圖譜請求將會失敗");
}

GraphResult HttpGraphClient::readGraphReply(int status, const std::string& body) {
    GraphResult result;
    if (status < 200 || status > 299) {
        const std::string message = serverMessage(body);
        result.error =
            "圖譜請求失敗: HTTP " + std::to_string(status) + (message.empty() ? "" : " " + message);
        return result;
    }
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.error = "圖譜回應不是有效的 JSON 物件";
        return result;
    }
    // Only scalars are kept, as text: 42 becomes "42" and true becomes "true". Strings use get(),
    // since dump() would add quotes. Nulls, arrays and nested objects are left out.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            result.fields[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            result.fields[key] = value.dump();
    }
    return result;
}

void HttpGraphClient::get(const std::string& pathAndQuery, const std::string& accessToken,
                          SocialLogin::GraphCallback onResult) {
    auto deliver = lifeline_.wrap(std::move(onResult));
    // joinPath adds no slash of its own, so a path without one would run into the base path.
    if (!base_ || !pathAndQuery.starts_with('/')) {
        mailbox_->post([deliver] { deliver(GraphResult{"圖譜請求的位址無效", {}}); });
        return;
    }
    // The job may run after get() has returned, so it holds copies and no reference to the
    // arguments.
    worker_.run([base = *base_, path = joinPath(base_->path, pathAndQuery), accessToken,
                 mailbox = mailbox_, deliver] {
        HttpRequest request = graphRequest(base, path);
        request.headers.emplace_back("Accept", "application/json");
        if (!accessToken.empty())
            request.headers.emplace_back("Authorization", "Bearer " + accessToken);
        const HttpReply reply = sendHttpRequest(request);
        // Status 0 means no answer came, and only then does `reply.error` hold the reason.
        GraphResult result = reply.status != 0 ? readGraphReply(reply.status, reply.body)
                                               : GraphResult{transportError(reply), {}};
        mailbox->post([deliver, result = std::move(result)] { deliver(result); });
    });
}

void HttpGraphClient::getPicture(const std::string& userId, SocialLogin::PictureCallback onResult) {
    auto deliver = lifeline_.wrap(std::move(onResult));
    if (!base_ || userId.empty()) {
        mailbox_->post(
            [deliver] { deliver(PictureResult::failure("沒有可下載頭像的位址或玩家 id")); });
        return;
    }
    // The id is encoded alone, so a slash or question mark in it cannot alter the path or the
    // query added after it.
    const std::string path =
        joinPath(base_->path, "/" + encodePathSegment(userId) + "/picture?type=large");
    worker_.run([base = *base_, path, mailbox = mailbox_, deliver] {
        HttpRequest request = graphRequest(base, path);
        // Without this a redirect would end below as a status other than 200.
        request.followRedirects = true;
        const HttpReply reply = sendHttpRequest(request);
        PictureResult result;
        if (reply.status == 0) {
            result.error = transportError(reply);
        } else if (reply.status != 200) {
            // Stricter than readGraphReply, which takes any status from 200 to 299.
            result.error = "頭像下載失敗: HTTP " + std::to_string(reply.status);
        } else if (const auto size = readImageSize(reply.body)) {
            result.bytes = reply.body;
            result.width = size->width;
            result.height = size->height;
        } else {
            result.error = "頭像不是可辨識的 PNG 或 JPEG 圖片";
        }
        mailbox->post([deliver, result = std::move(result)] { deliver(result); });
    });
}

}  // namespace services
