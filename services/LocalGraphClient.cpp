/*
 * Answers profile and picture requests from the login settings and a local file. Each request is
 * posted to the pump and worked out there, so the callback runs after the request call has
 * returned. Failures travel as text inside the result. The access token plays no part in the
 * answer.
 */
#include "services/LocalGraphClient.h"

#include <fstream>
#include <sstream>

#include "services/ImageSize.h"

namespace services {
namespace {

constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

// Without a fields list the answer covers id and name.
std::vector<std::string> requestedFields(const std::string& query) {
    std::vector<std::string> fields;
    const auto start = query.find("fields=");
    if (start == std::string::npos)
        return {"id", "name"};
    // In "?fields=id,email&x=1" the key is found at 1 and the "&" at 16, so 8 characters from
    // position 8 are taken: "id,email". With no "&" the count is huge and substr stops at the end.
    std::istringstream list(query.substr(start + 7, query.find('&', start) - start - 7));
    std::string field;
    while (std::getline(list, field, ','))
        fields.push_back(field);
    return fields;
}

}  // namespace

GraphResult LocalGraphClient::answer(const std::string& pathAndQuery) const {
    const auto question = pathAndQuery.find('?');
    const std::string path = pathAndQuery.substr(0, question);
    if (path != "/me")
        return GraphResult{"本機圖譜只回答 /me", {}};
    const std::map<std::string, std::string> profile{{"id", settings_.localUserId},
                                                     {"name", settings_.localUserName},
                                                     {"email", settings_.localUserEmail}};
    GraphResult result;
    const std::string query = question == std::string::npos ? "" : pathAndQuery.substr(question);
    for (const std::string& field : requestedFields(query)) {
        auto it = profile.find(field);
        // Unknown fields and empty settings are left out without an error, so a caller must expect
        // missing entries.
        if (it != profile.end() && !it->second.empty())
            result.fields[field] = it->second;
    }
    return result;
}

void LocalGraphClient::get(const std::string& pathAndQuery, const std::string&,
                           SocialLogin::GraphCallback onResult) {
    pump_.post(lifeline_.wrap([this, pathAndQuery, onResult] { onResult(answer(pathAndQuery)); }));
}

PictureResult LocalGraphClient::picture(const std::string& userId) const {
    if (userId != settings_.localUserId)
        return PictureResult::failure("本機圖譜沒有這位玩家的頭像");
    if (settings_.localPicture.empty())
        return PictureResult::failure("login.local.picture 未設定");
    std::ifstream in(settings_.localPicture, std::ios::binary);
    if (!in)
        return PictureResult::failure("讀不到 login.local.picture 指定的圖片");
    // One byte more than the limit is asked for, so an oversized file shows itself without being
    // read whole: 4194304 bytes pass, while a larger file fills the extra byte.
    std::string bytes(kMaxPictureBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read is the normal case here, so the count of bytes received decides, not the stream
    // state.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxPictureBytes)
        return PictureResult::failure("login.local.picture 的圖片超過 4 MiB");
    const auto size = readImageSize(bytes);
    if (!size)
        return PictureResult::failure("login.local.picture 不是可辨識的 PNG 或 JPEG 圖片");
    // The size was read before the bytes are moved into the result.
    return PictureResult{"", std::move(bytes), size->width, size->height};
}

void LocalGraphClient::getPicture(const std::string& userId,
                                  SocialLogin::PictureCallback onResult) {
    pump_.post(lifeline_.wrap([this, userId, onResult] { onResult(picture(userId)); }));
}

}  // namespace services
