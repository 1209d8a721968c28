/*
 * Shows the login state held by SocsInit and puts the consent question to the player. While the
 * panel is visible, refresh runs every frame and reads that state anew, so a name or picture that
 * arrives late appears without any notice. Login listens for the end of the attempt and keeps its
 * result for the status line. A consent question waits in pendingAnswer_ until Allow, Deny, Close,
 * the back key, a newer question or destruction settles it.
 */
#include "game/shell/ProfilePanel.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/ProfilePicture.h"
#include "game/shell/SocsInit.h"
#include "game/shell/SoundManager.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

// What SocsInit names a login that produced no answer at all.
constexpr const char* kLoginFailure = "Login Failure";

// Null when no service hub exists; callers test for it.
services::LocalSocialLogin* localLogin() {
    services::ServiceHub* hub = services::ServiceHub::current();
    return hub ? &hub->localLogin() : nullptr;
}

}  // namespace

const engine::ComponentType& ProfilePanel::Type() {
    static const engine::ComponentType type =
        engine::describe<ProfilePanel>("ProfilePanel")
            .field("Panel", &ProfilePanel::Panel, engine::required)
            .field("Text_Name", &ProfilePanel::Text_Name, engine::required)
            .field("Text_Status", &ProfilePanel::Text_Status, engine::required)
            .field("Picture", &ProfilePanel::Picture, engine::required)
            .field("Button_Login", &ProfilePanel::Button_Login, engine::required)
            .field("Button_Logout", &ProfilePanel::Button_Logout, engine::required)
            .field("Consent", &ProfilePanel::Consent, engine::required)
            .op("Open", &ProfilePanel::Open)
            .op("Close", &ProfilePanel::Close)
            .op("Login", &ProfilePanel::Login)
            .op("Logout", &ProfilePanel::Logout)
            .op("Allow", &ProfilePanel::Allow)
            .op("Deny", &ProfilePanel::Deny);
    return type;
}
ENGINE_REGISTER_COMPONENT(ProfilePanel);

void ProfilePanel::onStart() {
    if (services::LocalSocialLogin* login = localLogin())
        login->setConsentPrompt(this);
    Consent->setActive(false);
    refresh();
}

void ProfilePanel::onDestroy() {
    // A login still waiting for the player is declined, so the service is not left waiting;
    // the panel's nodes are going with it and are left alone.
    if (auto answer = std::exchange(pendingAnswer_, {}))
        answer(false);
    services::LocalSocialLogin* login = localLogin();
    // Withdraws only its own registration: if another prompt has been set since, it stays in
    // place.
    if (login && login->consentPrompt() == this)
        login->setConsentPrompt(nullptr);
}

void ProfilePanel::onUpdate(const engine::FrameTime&) {
    if (!Panel->activeInHierarchy())
        return;
    // The back key closes what is on top; the main screen below does not see it.
    if (world()->input().backPressed()) {
        world()->input().consumeBack();
        // An open question takes the first back press and leaves the panel up; only the next one
        // closes the panel.
        if (pendingAnswer_)
            Deny();
        else
            Close();
        return;
    }
    refresh();
}

void ProfilePanel::Open() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    Panel->setActive(true);
    refresh();
}

void ProfilePanel::Close() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    // Closing counts as declining. With no question open, this only hides the consent node again.
    answerConsent(false);
    Panel->setActive(false);
}

void ProfilePanel::Login() {
    SocsInit* socs = SocsInit::instance.get();
    // loginRunning_ blocks a second attempt until LoginFinished clears it, even if this is called
    // by something other than the disabled button.
    if (!socs || loginRunning_)
        return;
    SoundManager::Play(&SoundManager::ButtonClickSound);
    loginRunning_ = true;
    outcome_.clear();
    const engine::Handle<ProfilePanel> self(this);
    // Must be subscribed before CallSocsLogin, which can finish inside the call: without a login
    // service it raises LoginFinished at once. Subscribing afterwards would miss that, leaving
    // loginRunning_ true and the login button disabled.
    loginFinished_ = engine::Subscription(socs->LoginFinished, [self] {
        if (!self)
            return;
        self->loginRunning_ = false;
        self->loginFinished_.reset();
        SocsInit* s = SocsInit::instance.get();
        // A successful login leaves outcome_ empty, as the status line then shows the logged-in
        // text. Otherwise UserName tells failure from cancelling, so kLoginFailure has to match
        // the text SocsInit stores.
        if (s && !s->IsLogin())
            self->outcome_ =
                s->UserName == kLoginFailure ? "登入失敗，請稍後再試。" : "已取消登入。";
    });
    socs->CallSocsLogin();
    refresh();
}

void ProfilePanel::Logout() {
    if (SocsInit* socs = SocsInit::instance.get()) {
        SoundManager::Play(&SoundManager::ButtonClickSound);
        socs->CallSocsLogout();
    }
    // Set even when there is no SocsInit, and shown by the refresh below once the login state is
    // false.
    outcome_ = "已登出。";
    refresh();
}

void ProfilePanel::ask(const std::vector<std::string>&, std::function<void(bool granted)> answer) {
    // The earlier question is declined, not dropped, so whoever asked it still gets an answer.
    answerConsent(false);  // one question at a time
    pendingAnswer_ = std::move(answer);
    Panel->setActive(true);
    Consent->setActive(true);
}

void ProfilePanel::Allow() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    answerConsent(true);
}

void ProfilePanel::Deny() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    answerConsent(false);
}

// Hides the question before answering: the answer may start what shows the panel again.
void ProfilePanel::answerConsent(bool granted) {
    Consent->setActive(false);
    // The exchange empties the member before the call. An answer that leads to a new ask() can
    // therefore store its question without having it wiped afterwards, and no answer runs twice.
    // With nothing pending the call is skipped.
    if (auto answer = std::exchange(pendingAnswer_, {}))
        answer(granted);
}

void ProfilePanel::refresh() {
    const SocsInit* socs = SocsInit::instance.get();
    const bool loggedIn = socs && socs->IsLogin();
    Button_Login->node()->setActive(!loggedIn);
    // Without SocsInit the button stays visible but cannot be pressed.
    Button_Login->setInteractable(socs != nullptr && !loginRunning_);
    Button_Logout->node()->setActive(loggedIn);
    if (loggedIn) {
        // Logged in with an empty name means the profile has not arrived yet, so a loading text
        // stands in.
        Text_Name->setText(socs->UserName.empty() ? "讀取中……" : socs->UserName);
        Text_Status->setText("已登入");
    } else {
        Text_Name->setText("尚未登入");
        // A running attempt comes first, then the last outcome, then the hint for a player who has
        // not tried yet.
        Text_Status->setText(loginRunning_       ? "登入中……"
                             : !outcome_.empty() ? outcome_
                                                 : "登入後，這裡會顯示你的名字與頭像。");
    }
    const int revision = socs ? socs->UserIconRevision : 0;
    // Redraws the picture only when the revision moved, since show() decodes it and this runs
    // every frame. shownPicture_ starts at -1 and revisions at 0, so the first refresh always
    // calls show(); a download then takes the revision from 0 to 1 and causes one more call.
    if (revision != shownPicture_) {
        shownPicture_ = revision;
        Picture->show(socs ? socs->UserIcon : SocsPicture{});
    }
}

}  // namespace game
