/*
 * Wires the developer panel's controls to DeveloperProgress. onStart fills the empty drop-downs
 * from the catalogues, binds the buttons and then shows the card list that fits the chosen type. A
 * click reads the controls at that moment, turns them into option indices or a parsed number and
 * passes those on; the limits of the values are checked in DeveloperProgress. The rows Proof and
 * CardChild are indexed by the options of Chapter and CardType, so their order must match those
 * two lists.
 */
#include "game/devpanel/BSController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/data/CardController.h"
#include "game/data/ProofController.h"
#include "game/data/ScreenNames.h"
#include "game/devpanel/DeveloperProgress.h"
#include "game/devpanel/WholeNumber.h"

namespace game {
namespace {

// A missing drop-down counts as option 0, so a panel without CardType works on the first card
// list.
int optionOf(const engine::Handle<engine::Dropdown>& dropdown) {
    return dropdown ? dropdown->value() : 0;
}

// Shows the drop-down at `chosen` and hides the others of its row.
void showOnly(const std::vector<engine::Handle<engine::Dropdown>>& row, int chosen) {
    // Null entries are skipped but keep their index, so a gap does not shift the others. A choice
    // outside the row hides the whole row.
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (engine::Dropdown* dropdown = row[i].get())
            dropdown->node()->setActive(static_cast<int>(i) == chosen);
    }
}

// A missing toggle counts as off, which keeps the guarded presets from being written.
bool isOn(const engine::Handle<engine::Toggle>& toggle) {
    return toggle && toggle->isOn();
}

// size() is read before the push, so option i carries the number i + 1: a first item named A shows
// as "1 A". The catalogue order must be kept, because UpdateProof looks a proof up by this
// position.
template <class Item>
std::vector<std::string> numberedNames(const Item& items) {
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(std::to_string(names.size() + 1) + " " + item.Name);
    return names;
}

// Options already set on the drop-down win over the catalogue names. An index past the row or an
// empty handle is passed over, so a panel with fewer lists still starts.
void fillIfEmpty(const std::vector<engine::Handle<engine::Dropdown>>& row, std::size_t index,
                 std::vector<std::string> names) {
    if (index < row.size() && row[index] && row[index]->options().empty())
        row[index]->setOptions(std::move(names));
}

}  // namespace

// The description is built once, on the first call, and later calls return the same object.
// onStart binds no button to ChangeCardType, ChangeProofCH, GameReset, LevelLock or LevelLockCH2,
// so for these the op entry is the hook set up here.
const engine::ComponentType& BSController::Type() {
    static const engine::ComponentType type =
        engine::describe<BSController>("BSController")
            .field("BT_EXP", &BSController::BT_EXP)
            .field("IF_EXP", &BSController::IF_EXP)
            .field("BT_Tickets", &BSController::BT_Tickets)
            .field("IF_Tickets", &BSController::IF_Tickets)
            .field("BT_Coins", &BSController::BT_Coins)
            .field("IF_Coins", &BSController::IF_Coins)
            .field("Chapter", &BSController::Chapter)
            .field("Proof", &BSController::Proof)
            .field("Proof_Status", &BSController::Proof_Status)
            .field("BT_Update_Proof", &BSController::BT_Update_Proof)
            .field("CardType", &BSController::CardType)
            .field("CardChild", &BSController::CardChild)
            .field("GetStatus", &BSController::GetStatus)
            .field("BT_Update", &BSController::BT_Update)
            .field("ChapterLockNum", &BSController::ChapterLockNum)
            .field("ChapterLockStatus", &BSController::ChapterLockStatus)
            .field("BT_Update_Lock", &BSController::BT_Update_Lock)
            .field("Back", &BSController::Back)
            .field("LevelLockTo", &BSController::LevelLockTo)
            .field("LevelLockTo_CH2", &BSController::LevelLockTo_CH2)
            .op("SetEXP", &BSController::SetEXP)
            .op("SetTickets", &BSController::SetTickets)
            .op("SetCoin", &BSController::SetCoin)
            .op("UpdateProof", &BSController::UpdateProof)
            .op("UpdateCard", &BSController::UpdateCard)
            .op("UpdateChapterLock", &BSController::UpdateChapterLock)
            .op("LoadMain", &BSController::LoadMain)
            .op("ChangeCardType", &BSController::ChangeCardType)
            .op("ChangeProofCH", &BSController::ChangeProofCH)
            .op("GameReset", &BSController::GameReset)
            .op("LevelLock", &BSController::LevelLock)
            .op("LevelLockCH2", &BSController::LevelLockCH2);
    return type;
}
ENGINE_REGISTER_COMPONENT(BSController);

void BSController::onStart() {
    fillOptionLists();
    bindNumber(BT_EXP, IF_EXP, &BSController::SetEXP);
    bindNumber(BT_Tickets, IF_Tickets, &BSController::SetTickets);
    bindNumber(BT_Coins, IF_Coins, &BSController::SetCoin);
    bind(BT_Update_Proof, &BSController::UpdateProof);
    bind(BT_Update, &BSController::UpdateCard);
    bind(BT_Update_Lock, &BSController::UpdateChapterLock);
    bind(Back, &BSController::LoadMain);
    // Brings the visible card list in line with CardType's initial option, before anyone changes
    // it.
    ChangeCardType();
}

// The proof and card lists come from the catalogues, so they always match the game's data.
void BSController::fillOptionLists() {
    // Chapters count from 1 in the catalogue and from 0 in the row: Proof[0] gets the names of
    // CaseFor(1).
    for (int chapter = 1; chapter <= static_cast<int>(Proof.size()); ++chapter)
        fillIfEmpty(Proof, static_cast<std::size_t>(chapter - 1),
                    numberedNames(ProofController::CaseFor(chapter)));
    // The slots follow the type options of DeveloperProgress::UpdateCard. Swapping two of them
    // would show one kind's names while the status goes to a card of another kind.
    fillIfEmpty(CardChild, 0, numberedNames(CardController::GoldenArray()));
    fillIfEmpty(CardChild, 1, numberedNames(CardController::MedalArray()));
    fillIfEmpty(CardChild, 2, numberedNames(CardController::SpecialArray()));
}

void BSController::bind(const engine::Handle<engine::Button>& button,
                        void (BSController::*action)()) {
    if (!button)
        return;
    // The action captures a handle instead of this, so a click that comes after the panel is
    // destroyed finds it empty and does nothing.
    const engine::Handle<BSController> self(this);
    button->replaceClickActions([self, action] {
        if (self)
            (self.get()->*action)();
    });
}

void BSController::bindNumber(const engine::Handle<engine::Button>& button,
                              const engine::Handle<engine::TextInput>& input,
                              void (BSController::*setter)(int)) {
    if (!button)
        return;
    const engine::Handle<BSController> self(this);
    // The field is captured as a handle and its text read on each click, so the setter gets what
    // is typed then, not what stood there at binding time.
    button->replaceClickActions([self, input, setter] {
        if (!self || !input)
            return;
        const std::string& typed = input->text();
        const std::optional<int> number = parseWholeNumber(typed);
        // This tests the optional, not the number in it: "0" is passed to the setter, while an
        // empty field or "1.5" is logged and changes nothing.
        if (!number) {
            engine::Log::warning("開發面板：「" + typed + "」不是整數，未做任何變更");
            return;
        }
        (self.get()->*setter)(*number);
    });
}

void BSController::SetEXP(int EXP) {
    DeveloperProgress::SetEXP(EXP);
}
void BSController::SetTickets(int TICKETS) {
    DeveloperProgress::SetTickets(TICKETS);
}
void BSController::SetCoin(int COIN) {
    DeveloperProgress::SetCoin(COIN);
}

void BSController::UpdateProof() {
    const int chapterOption = optionOf(Chapter);
    const auto index = static_cast<std::size_t>(chapterOption);
    // The sign is tested on the int because the cast turns a negative option into a huge index.
    // With three proof lists, option 3 fails index >= size and is logged as chapter 4.
    if (chapterOption < 0 || index >= Proof.size() || !Proof[index]) {
        engine::Log::warning("開發面板：第 " + std::to_string(chapterOption + 1) +
                             " 章沒有證物選單，未寫入任何資料");
        return;
    }
    // The chapter goes on as the zero-based option; DeveloperProgress adds the 1 itself.
    DeveloperProgress::UpdateProof(chapterOption, Proof[index]->value(), optionOf(Proof_Status));
}

void BSController::UpdateCard() {
    const int typeOption = optionOf(CardType);
    const auto index = static_cast<std::size_t>(typeOption);
    // Same guard as in UpdateProof, needed before CardChild is indexed; the log shows the raw
    // option without adding 1.
    if (typeOption < 0 || index >= CardChild.size() || !CardChild[index]) {
        engine::Log::warning("開發面板：卡片種類 " + std::to_string(typeOption) +
                             " 沒有卡片選單，未寫入任何資料");
        return;
    }
    DeveloperProgress::UpdateCard(typeOption, CardChild[index]->value(), optionOf(GetStatus));
}

void BSController::UpdateChapterLock() {
    // No check is needed here: the options index no row of this panel, and DeveloperProgress
    // rejects those outside its lists.
    DeveloperProgress::UpdateChapterLock(optionOf(ChapterLockNum), optionOf(ChapterLockStatus));
}

void BSController::LoadMain() {
    world()->loadScreen(ScreenNames::kMainScene);
}

void BSController::ChangeCardType() {
    showOnly(CardChild, optionOf(CardType));
}

void BSController::ChangeProofCH() {
    showOnly(Proof, optionOf(Chapter));
}

void BSController::GameReset() {
    DeveloperProgress::GameReset();
}

void BSController::LevelLock() {
    // Switching the toggle off writes nothing, so it does not take the preset back.
    if (isOn(LevelLockTo))
        DeveloperProgress::LevelLock();
}

void BSController::LevelLockCH2() {
    if (isOn(LevelLockTo_CH2))
        DeveloperProgress::LevelLockCH2();
}

}  // namespace game
