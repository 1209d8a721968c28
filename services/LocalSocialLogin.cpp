/*
 * Runs a login from the settings and a session file. init() finds out whether a session was kept,
 * a login asks for consent and records the session when granted, and logOut() deletes it. Graph
 * requests pass to the graph client only while `loggedIn_` is set. A login needs init()'s posted
 * step to have run first, and `loginRunning_` admits one login at a time.
 */
#include "services/LocalSocialLogin.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "services/PrivateFile.h"

namespace services {
namespace {

constexpr std::string_view kSessionHeader = "casebook-login-session 1";

}  // namespace

LocalSocialLogin::LocalSocialLogin(ServicePump& pump, const LoginSettings& settings,
                                   GraphClient& graph, std::filesystem::path sessionFile)
    : pump_(pump), settings_(settings), graph_(graph), sessionFile_(std::move(sessionFile)) {}

void LocalSocialLogin::init(InitCallback onInitialized, HideCallback onHide) {
    onHide_ = std::move(onHide);
    // The flags change in the posted call, so a login tried right after init() is still refused.
    // They are set before the callback, which may therefore start a login itself.
    pump_.post(lifeline_.wrap([this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        loggedIn_ = readSession();
        if (onInitialized)
            onInitialized();
    }));
}

void LocalSocialLogin::activateApp() {
    if (initialized_)
        engine::Log::debug("登入服務: 已回報啟動");
}

void LocalSocialLogin::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                                LoginCallback onResult) {
    // These refusals answer with a null result, whereas a declined consent gives a result with
    // `cancelled` set.
    if (!initialized_ || loginRunning_ || settings_.localUserId.empty()) {
        if (settings_.localUserId.empty())
            engine::Log::warning("本機登入需要設定 login.local.user_id");
        pump_.post(lifeline_.wrap([onResult] { onResult(nullptr); }));
        return;
    }
    loginRunning_ = true;
    if (onHide_)
        onHide_(false);
    // The answer is posted once more, so finishLogin does not run inside the prompt's own call.
    askConsent(permissions, lifeline_.wrap([this, permissions, onResult](bool granted) {
        pump_.post(lifeline_.wrap([this, granted, permissions, onResult] {
            finishLogin(granted, permissions, onResult);
        }));
    }));
}

void LocalSocialLogin::askConsent(const std::vector<std::string>& permissions,
                                  std::function<void(bool)> answer) {
    // Any other value leaves the decision to the prompt.
    if (settings_.localConsent == "allow" || settings_.localConsent == "deny") {
        const bool granted = settings_.localConsent == "allow";
        pump_.post([answer, granted] { answer(granted); });
        return;
    }
    if (!prompt_) {
        engine::Log::warning("沒有登入同意畫面,本次登入視為取消");
        pump_.post([answer] { answer(false); });
        return;
    }
    prompt_->ask(permissions, std::move(answer));
}

void LocalSocialLogin::finishLogin(bool granted, const std::vector<std::string>& permissions,
                                   const LoginCallback& onResult) {
    // Cleared before the callbacks, so either of them can start another login.
    loginRunning_ = false;
    if (onHide_)
        onHide_(true);
    LoginResult result;
    result.cancelled = !granted;
    if (granted) {
        loggedIn_ = true;
        // Consent is all or nothing: every permission asked for counts as granted.
        result.grantedPermissions = permissions;
        writeSession(permissions);
    }
    // Points to a local, so the callback must copy what it wants to keep.
    onResult(&result);
}

void LocalSocialLogin::logOut() {
    loggedIn_ = false;
    std::error_code ec;
    // A file that is already gone is no error, so logging out twice warns of nothing.
    std::filesystem::remove(sessionFile_, ec);
    if (ec)
        engine::Log::warning("刪不掉登入紀錄 " + engine::escapeForLog(sessionFile_.string()) +
                             ": " + ec.message());
}

void LocalSocialLogin::graphRequest(const std::string& pathAndQuery, GraphCallback onResult) {
    if (!loggedIn_) {
        pump_.post(lifeline_.wrap([onResult] { onResult(GraphResult{"尚未登入", {}}); }));
        return;
    }
    graph_.get(pathAndQuery, settings_.accessToken, std::move(onResult));
}

// Unlike graphRequest, this needs no login and passes no token.
void LocalSocialLogin::pictureRequest(const std::string& userId, PictureCallback onResult) {
    graph_.getPicture(userId, std::move(onResult));
}

// Only the first line decides; the permissions below it are not read back. A missing or empty file
// means not logged in, without a warning.
bool LocalSocialLogin::readSession() const {
    std::ifstream in(sessionFile_);
    std::string header;
    if (!in || !std::getline(in, header))
        return false;
    if (header != kSessionHeader) {
        engine::Log::warning("登入紀錄 " + engine::escapeForLog(sessionFile_.string()) +
                             " 內容不符,視為未登入");
        return false;
    }
    return true;
}

// Private like the push token: it tells who plays on this account.
void LocalSocialLogin::writeSession(const std::vector<std::string>& permissions) const {
    std::string text = std::string(kSessionHeader) + "\n";
    for (const std::string& permission : permissions)
        text += permission + "\n";
    // On failure the player stays logged in for this run, since `loggedIn_` is already set.
    if (!writePrivateFile(sessionFile_, text))
        engine::Log::warning("寫不進登入紀錄 " + engine::escapeForLog(sessionFile_.string()) +
                             ",下次啟動需重新登入");
}

}  // namespace services
