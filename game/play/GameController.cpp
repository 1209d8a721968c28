/*
 * Keeps one controller alive across stage screens and reconnects it to each screen's widgets by
 * polling. onEnable offers three functions to the dialogue scripts; onUpdate looks up the coin
 * counter and the dialogue nodes, by name and child position, and skips those already held. The
 * coin total lives in the player preferences, with NowCoin and the label following it. Script
 * calls may arrive before the first poll, so ChangeSubSpeed and enterReportLayout run the lookup
 * themselves.
 */
#include "game/play/GameController.h"

#include "dialogue/DialogueController.h"
#include "dialogue/ui/TypewriterEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DirectKeys.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"
#include "game/economy/CoinPanelController.h"
#include "game/play/LoadButton.h"
#include "game/play/PopCanvasController.h"
#include "game/play/bridge/MyResponseButton.h"
#include "game/shell/SoundManager.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

constexpr float kAlertSeconds = 3;
constexpr float kShakeSeconds = 1;
constexpr float kShakeStrength = 30;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// Child positions of the dialogue interface (see the comment atop parts/dialogue_ui).
constexpr std::size_t kSpacePanel = 0;
constexpr std::size_t kNpcSubtitle = 2;
constexpr std::size_t kPcSubtitle = 3;
// The same number as kPcSubtitle but one level deeper: this counts inside a subtitle panel, the
// other among the panels.
constexpr std::size_t kTypedLine = 3;
constexpr std::size_t kContinueButton = 4;
constexpr std::size_t kCoinCount = 1;
constexpr std::size_t kAlert = 0;
constexpr std::size_t kDialoguePanelInRoot = 2;

// A null parent or an index past the end gives null, so lookups can be chained without a check at
// each level.
engine::Node* childAt(engine::Node* parent, std::size_t index) {
    return parent && index < parent->childCount() ? parent->child(index) : nullptr;
}

// The stage's level string. A conversation's first entry runs in the screen's first frame,
// before the popup layer's start has read the stage's row: the screen's loader already knows
// which stage it is.
std::string levelOf(const PopCanvasController& stage) {
    if (!stage.NowLevelString.empty())
        return stage.NowLevelString;
    if (const LoadButton* load = LoadButton::instance.get())
        return DirectKeys::LevelString(load->chapter, load->stage);
    return stage.NowLevelString;
}

}  // namespace

engine::SingleInstance<GameController> GameController::instance;

const engine::ComponentType& GameController::Type() {
    static const engine::ComponentType type =
        engine::describe<GameController>("GameController")
            .field("but", &GameController::but)
            .op("UseSelectionTool", &GameController::UseSelectionTool)
            .op("ShakeScreeen", &GameController::ShakeScreeen)
            .op("AddCoin", &GameController::AddCoin)
            .scriptFunction("saveSelectionState")
            .scriptFunction("ChangeSubSpeed")
            .scriptFunction("ShakeScreeen");
    return type;
}
ENGINE_REGISTER_COMPONENT(GameController);

void GameController::onCreate() {
    // Only the instance that wins the claim is made persistent; onEnable asks the same question
    // before it offers anything.
    if (!instance.claim(*this))
        return;
    world()->makePersistent(node());
}

// The conversations reach the controller through these functions for as long as it lives.
void GameController::onEnable() {
    if (!instance.is(this))
        return;
    // The functions capture a handle and test it, so a script call that comes after the controller
    // is gone does nothing.
    const engine::Handle<GameController> self(this);
    offers_.offer(*world(), "saveSelectionState", [self](const std::string& code, int coins) {
        if (self)
            self->saveSelectionState(code, coins);
    });
    offers_.offer(*world(), "ChangeSubSpeed", [self](int character, double speed) {
        if (self)
            self->ChangeSubSpeed(character, static_cast<float>(speed));
    });
    offers_.offer(*world(), "ShakeScreeen", [self] {
        if (self)
            self->ShakeScreeen();
    });
}

void GameController::onDisable() {
    offers_.withdraw();
}

void GameController::onStart() {
    P::SetGameTiming(GameTiming::Talking);
}

void GameController::onUpdate(const engine::FrameTime&) {
    findCoinCounter();
    findDialoguePieces();
}

void GameController::findCoinCounter() {
    // A held counter ends the search; the stored coins are read here only when a new counter is
    // found.
    if (Panel_GameCoin)
        return;
    CoinPanelController* counter = CoinPanelController::instance.get();
    if (!counter)
        return;
    Panel_GameCoin = counter->node();
    if (engine::Node* count = childAt(counter->node(), kCoinCount))
        CoinTxt = count->getComponent<engine::Text>();
    NowCoin = P::GetGameCoin();
    if (CoinTxt)
        CoinTxt->setText(std::to_string(NowCoin));
    // The counter shows during any timing but None; with None it is hidden, except on the tool
    // screen, where its state is left as it is.
    if (P::GetGameTiming() != GameTiming::None)
        Panel_GameCoin->setActive(true);
    else if (world()->screenName() != ScreenNames::kTool)
        Panel_GameCoin->setActive(false);
}

void GameController::findDialoguePieces() {
    engine::Node* root = nullptr;
    if (!AlertPanel || !DialogueSpacePanel)
        root = world()->findByName(kDialogueRoot);
    if (!AlertPanel)
        AlertPanel = childAt(root, kAlert);
    if (!NPC_typewriterEffect)
        findSubtitle(kNpcSubtitle, NPC_typewriterEffect, NPC_Ctn);
    if (!PC_typewriterEffect)
        findSubtitle(kPcSubtitle, PC_typewriterEffect, PC_Ctn);
    if (!DialogueSpacePanel)
        DialogueSpacePanel = childAt(childAt(root, kDialoguePanelInRoot), kSpacePanel);
}

// Walks from the dialogue panel to its first child, then to the subtitle panel at panelIndex, then
// to the typed line; the continue button is the line's sibling. If the line is missing, the
// handles stay as they are and the next frame tries again. The caller tests only the typewriter,
// so the button is looked up together with it and gets its click action then.
void GameController::findSubtitle(std::size_t panelIndex,
                                  engine::Handle<dialogue::TypewriterEffect>& typewriter,
                                  engine::Handle<engine::Button>& continueButton) {
    engine::Node* panel = world()->findByName(kDialoguePanel);
    engine::Node* line = childAt(childAt(childAt(panel, kSpacePanel), panelIndex), kTypedLine);
    if (!line)
        return;
    typewriter = line->getComponent<dialogue::TypewriterEffect>();
    if (!typewriter)
        return;
    engine::Node* button = childAt(line->parent(), kContinueButton);
    continueButton = button ? button->getComponent<engine::Button>() : nullptr;
    if (continueButton)
        continueButton->replaceClickActions([] { SoundManager::Play(&SoundManager::CtnSound); });
}

void GameController::saveSelectionState(const std::string& selectionCode, int addCoin) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    const PopCanvasController* stage = PopCanvasController::instance.get();
    if (!stage) {
        engine::Log::error("GameController: 不在關卡畫面，選項 " + selectionCode + " 不給道具幣");
        return;
    }
    // The key is built from the level and the choice code, so the same code in another stage pays
    // on its own.
    const std::string key = DirectKeys::SelectionKey(levelOf(*stage), selectionCode);
    if (DirectKeys::GetSelectionPaid(key)) {
        engine::Log::info("已取得過這個選項的道具幣了");
        return;
    }
    // Marked as paid before the coins are handed out, so a repeat of this choice stops at the test
    // above.
    DirectKeys::SetSelectionPaid(key);
    // With a counter on screen the amount goes to its animation; otherwise it is added straight to
    // the stored total.
    if (CoinPanelController* counter = CoinPanelController::instance.get())
        counter->CoinAnim(addCoin);
    else
        AddCoin(addCoin);
    if (dialogue::DialogueController* talk = dialogue::DialogueController::instance()) {
        talk->sequencer().play("SetActive(Image_EXP, false);", "GameController");
        talk->sequencer().play("SetActive(Image_Coin, true);", "GameController");
        talk->showAlert("+" + std::to_string(addCoin), kAlertSeconds);
    }
    engine::Log::info(key + "___取得道具幣" + std::to_string(addCoin) + "枚");
    services::analytics().designEvent(key);
}

void GameController::AddCoin(int coin) {
    // Starts from the stored total, not from NowCoin, which may be behind: 50 stored and a coin of
    // 5 give 55 whatever the label showed.
    NowCoin = P::GetGameCoin() + coin;
    if (CoinTxt)
        CoinTxt->setText(std::to_string(NowCoin));
    P::SetGameCoin(NowCoin);
}

void GameController::UseSelectionTool() {
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    // Without a dialogue engine the value is -1, and like any value other than 0 and 1 it marks
    // both buttons.
    const long long best = talk ? talk->state().asInt("BestSelect") : -1;
    if (best == 0) {
        markHint(reponseButton1);
    } else if (best == 1) {
        markHint(reponseButton2);
    } else {
        markHint(reponseButton1);
        markHint(reponseButton2);
    }
}

void GameController::markHint(const engine::Handle<MyResponseButton>& button) {
    MyResponseButton* mark = button.get();
    if (!mark) {
        engine::Log::warning("GameController: 沒有可標示提示的選項按鈕");
        return;
    }
    mark->SetStatImage(but);
}

// A conversation sets its speeds on its first entry, in the frame the screen opens, before
// this frame's lookup has run: look now.
void GameController::ChangeSubSpeed(int character, float speed) {
    findDialoguePieces();
    if (character == 1 && NPC_typewriterEffect)
        NPC_typewriterEffect->setCharactersPerSecond(speed);
    else if (character == 0 && PC_typewriterEffect)
        PC_typewriterEffect->setCharactersPerSecond(speed);
}

void GameController::ShakeScreeen() {
    // Looked up at every call, because the controller outlives the screen whose background it
    // shook last.
    BG_Image = world()->findByName(kBackground);
    if (!BG_Image)
        return;
    engine::tweens(*world())
        .shakePosition(BG_Image.get(), kShakeStrength, kShakeSeconds)
        .vibrato(kShakeVibrato)
        .randomness(kShakeRandomness)
        .snapping(false)
        .fadeOut(true);
}

void GameController::enterReportLayout() {
    // Fills DialogueSpacePanel if this screen's has not been found yet, since the next line passes
    // it on.
    findDialoguePieces();
    reportLook_.enter(world()->findByName(kDialogueRoot), DialogueSpacePanel.get());
}

void GameController::leaveReportLayout() {
    reportLook_.leave();
}

}  // namespace game
