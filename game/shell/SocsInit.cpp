/*
 * Carries the social login from service start to a displayed profile. At start the service is
 * initialized if needed, the app's activation is reported, and an existing session has its profile
 * fetched. A login started by the player ends in HandleResult, and a successful one fetches the
 * profile the same way. LoginFinished is raised once the profile answer is in, or at once on
 * failure or cancelling. The picture follows separately and is announced by UserIconRevision.
 */
#include "game/shell/SocsInit.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/sequence/Wait.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

// Null when no service hub exists. The hub is looked up at each call, so no pointer to the service
// is kept.
services::SocialLogin* login() {
    services::ServiceHub* hub = services::ServiceHub::current();
    return hub ? &hub->login() : nullptr;
}

// A field absent from the answer, such as an email that was not granted, becomes an empty string.
std::string fieldOf(const services::GraphResult& result, const char* name) {
    auto it = result.fields.find(name);
    return it == result.fields.end() ? std::string() : it->second;
}

}  // namespace

engine::SingleInstance<SocsInit> SocsInit::instance;

const engine::ComponentType& SocsInit::Type() {
    static const engine::ComponentType type =
        engine::describe<SocsInit>("SocsInit")
            .field("IsDownloadUserIcon", &SocsInit::IsDownloadUserIcon)
            .op("CallSocsLogin", &SocsInit::CallSocsLogin)
            .op("CallSocsLogout", &SocsInit::CallSocsLogout);
    return type;
}
ENGINE_REGISTER_COMPONENT(SocsInit);

void SocsInit::onCreate() {
    if (!instance.claim(*this))
        return;
    world()->makePersistent(node());
}

void SocsInit::onStart() {
    if (!instance.is(this))
        return;
    services::SocialLogin* service = login();
    if (!service) {
        engine::Log::warning("沒有社群登入服務");
        return;
    }
    // Initialization reports back through InitCallback, which continues with the same step as an
    // already initialized service.
    if (!service->isInitialized()) {
        auto self = engine::Handle<SocsInit>(this);
        service->init(
            [self] {
                if (self)
                    self->InitCallback();
            },
            [self](bool shown) {
                if (self)
                    self->onHide(shown);
            });
        return;
    }
    activateAndFetch();
}

void SocsInit::InitCallback() {
    services::SocialLogin* service = login();
    // The callback alone does not prove success, so the state is asked again before the service is
    // used.
    if (!service || !service->isInitialized()) {
        engine::Log::warning("Failed to Initialize the Socialnet SDK");
        return;
    }
    activateAndFetch();
}

// Expects a login service to exist; both callers have checked for it.
void SocsInit::activateAndFetch() {
    services::SocialLogin* service = login();
    service->activateApp();
    // A session that is already open gets its profile without a new login, so LoginFinished can
    // also be raised when the player has not pressed anything.
    if (service->isLoggedIn())
        requestProfile();
}

// The service's own interface covers the game: timed play pauses until it is shown again.
void SocsInit::onHide(bool isGameShown) {
    world()->setTimeScale(isGameShown ? 1.0f : 0.0f);
}

void SocsInit::requestProfile() {
    auto self = engine::Handle<SocsInit>(this);
    login()->graphRequest("/me?fields=id,name,email", [self](const services::GraphResult& r) {
        if (self)
            self->GetSocialnetInfo(r);
    });
}

void SocsInit::CallSocsLogin() {
    services::SocialLogin* service = login();
    // A missing service takes the path of a login without an answer, so LoginFinished is raised
    // before this call returns.
    if (!service) {
        HandleResult(nullptr);
        return;
    }
    auto self = engine::Handle<SocsInit>(this);
    service->logInWithReadPermissions({"public_profile", "email"},
                                      [self](const services::LoginResult* result) {
                                          if (self)
                                              self->HandleResult(result);
                                      });
}

void SocsInit::CallSocsLogout() {
    if (services::SocialLogin* service = login())
        service->logOut();
    UserId.clear();
    UserName.clear();
    UserEmail.clear();
    UserIcon = SocsPicture{};
    // Raised although the picture is now empty: the changed number is what makes the panel clear
    // the old one.
    ++UserIconRevision;
}

bool SocsInit::IsLogin() const {
    const services::SocialLogin* service = login();
    return service && service->isLoggedIn();
}

void SocsInit::OnLoginFinished() {
    if (LoginFinished.hasSubscribers())
        LoginFinished.raise();
}

void SocsInit::HandleResult(const services::LoginResult* result) {
    // A null result means no answer at all. The text goes into UserName, where ProfilePanel
    // compares it to tell failure from cancelling, so the two strings must stay equal.
    if (!result) {
        UserName = "Login Failure";
        OnLoginFinished();
        return;
    }
    // LoginFinished is not raised here. It waits for GetSocialnetInfo, so that listeners find the
    // name already filled in.
    if (IsLogin()) {
        requestProfile();
        return;
    }
    engine::Log::info("User cancelled login");
    OnLoginFinished();
}

void SocsInit::GetSocialnetInfo(const services::GraphResult& result) {
    if (result.error.empty()) {
        UserId = fieldOf(result, "id");
        UserName = fieldOf(result, "name");
        UserEmail = fieldOf(result, "email");
        // The download runs on its own and is not waited for, so LoginFinished usually comes
        // before the picture.
        if (IsDownloadUserIcon)
            engine::startSequence(*this, GetSocsPhoto(UserId));
    } else {
        engine::Log::warning("社群資料讀取失敗: " + result.error);
    }
    // Raised after a read error too, since the player is logged in all the same and the panel
    // would otherwise show a running login forever. The profile fields then keep their former
    // values.
    OnLoginFinished();
}

// The id is taken by value because the coroutine outlives the call: its frame keeps this copy even
// if UserId is cleared during the wait.
engine::Sequence SocsInit::GetSocsPhoto(std::string mUserId) {
    services::SocialLogin* service = login();
    if (!service)
        co_return;
    // Shared between this sequence and the service's callback, so a late answer still has
    // somewhere to go if the sequence has ended. The optional stays empty until the answer comes,
    // which is what the wait tests.
    auto answer = std::make_shared<std::optional<services::PictureResult>>();
    service->pictureRequest(mUserId, [answer](const services::PictureResult& r) { *answer = r; });
    // A named wait: GCC 12 destroys a temporary lambda in a co_await expression twice.
    const engine::UntilWait arrived = engine::waitUntil([answer] { return answer->has_value(); });
    co_await arrived;
    const services::PictureResult& picture = **answer;
    // On an error the former picture and revision stay as they are.
    if (!picture.error.empty()) {
        engine::Log::warning(picture.error);
        co_return;
    }
    const auto width = static_cast<float>(picture.width);
    const auto height = static_cast<float>(picture.height);
    // The rectangle starts at 0, 0 and spans the full size, so a 200 by 100 picture gives 0, 0,
    // 200, 100.
    UserIcon = SocsPicture{picture.bytes, engine::Rect{0, 0, width, height}, engine::Vec2{0, 0}};
    ++UserIconRevision;
}

}  // namespace game
