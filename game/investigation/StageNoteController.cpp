/*
 * Builds and runs the paged recap of a stage's answered notes. ShowStageNote rebuilds the pages
 * through InitStageNote and fades in the canvas group; when that fade ends, fadedIn brings up the
 * page in view and the counter. The page buttons then go through turnPage, and CloseStageNote
 * hides the recap and destroys the pages. Catalogue rows count from 0 and stored note numbers from
 * 1, so code that crosses between them adds one. nowPage is an index into StageNoteItem.
 */
#include "game/investigation/StageNoteController.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Text.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/CatalogueShape.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/investigation/StageNoteItemReciever.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.5f;

// noteNum counts from 1. Whatever the result was, a status other than Undo counts as answered.
bool answered(int chapter, int noteNum) {
    return PlayerPrefHelper::GetNote(chapter, noteNum) != NoteStatus::Undo;
}

void setButtonLive(const engine::Handle<engine::Button>& button, bool live) {
    if (button)
        button->setInteractable(live);
}

}  // namespace

const engine::ComponentType& StageNoteController::Type() {
    using C = StageNoteController;
    // The fields marked required are those this class uses without a null check, such as the
    // prefab and the three buttons. The optional ones are tested first or handed to a helper.
    static const engine::ComponentType type =
        engine::describe<C>("StageNoteController")
            .field("StageNoteItemPrefab", &C::StageNoteItemPrefab, engine::required)
            .field("StageNoteRoot", &C::StageNoteRoot, engine::required)
            .field("Panel_PageCount", &C::Panel_PageCount)
            .field("Btn_CloseNote", &C::Btn_CloseNote, engine::required)
            .field("Txt_NowPage", &C::Txt_NowPage)
            .field("Txt_TotalPage", &C::Txt_TotalPage)
            .field("Btn_NextNote", &C::Btn_NextNote, engine::required)
            .field("Btn_LastNote", &C::Btn_LastNote, engine::required)
            .op("ShowStageNote", &C::ShowStageNote)
            .op("NextNoteButton", &C::NextNoteButton)
            .op("LastNoteButton", &C::LastNoteButton);
    return type;
}
ENGINE_REGISTER_COMPONENT(StageNoteController);

void StageNoteController::onCreate() {
    canvasGroup_ = node()->getComponent<engine::CanvasGroup>();
    // Without a group ShowStageNote starts no fade, so fadedIn never runs and the pages stay as
    // built.
    if (!canvasGroup_)
        engine::Log::error("StageNoteController: '" + node()->path() +
                           "' 沒有 CanvasGroup,筆記無法顯示");
    // The click handlers capture a handle and test it, so they do nothing once the component is
    // gone.
    const engine::Handle<StageNoteController> self(this);
    Btn_NextNote->replaceClickActions([self] {
        if (self)
            self->NextNoteButton();
    });
    Btn_LastNote->replaceClickActions([self] {
        if (self)
            self->LastNoteButton();
    });
}

const StageInfo* StageNoteController::storyStage(int mID) {
    for (const StageInfo& row : CaseCatalogue::StageInfoArray()) {
        if (row.stageID != mID)
            continue;
        // The stage numbered kStagesPerChapter gives null without a log entry, because it is a
        // valid id that simply has no notes.
        return row.stage == CatalogueShape::kStagesPerChapter ? nullptr : &row;
    }
    engine::Log::warning("StageNoteController: 沒有關卡 " + std::to_string(mID) + ",沒有筆記");
    return nullptr;
}

// Only answers whether there is something to show; no page is built. Undo covers both a stage
// without answered notes and an id that storyStage rejects.
StageNoteStatus StageNoteController::CheckStageNote(int mID) {
    stageID = mID;
    const StageInfo* stage = storyStage(mID);
    if (!stage)
        return StageNoteStatus::Undo;
    // Both row bounds are inclusive and shifted to note numbers: rows 4 to 6 test notes 5, 6 and
    // 7. The first answered one settles the result.
    for (int n = stage->noteID_Start + 1; n <= stage->noteID_End + 1; ++n) {
        if (answered(stage->chapter, n))
            return StageNoteStatus::Get;
    }
    return StageNoteStatus::Undo;
}

void StageNoteController::ShowStageNote(int mID) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    // Has to come first, since NoteCount below is the count for this stage only after the rebuild.
    InitStageNote(mID);
    if (NoteCount == 0)
        return;  // the start page opens the recap only on a stage with answered notes
    showing_ = true;
    if (engine::CanvasGroup* group = canvasGroup_.get()) {
        // A fade left from an earlier opening would otherwise drive the same alpha as the new one.
        engine::tweens(*world()).killTweensOf(group);
        engine::setLive(group, true);
        const engine::Handle<StageNoteController> self(this);
        engine::fade(group, 1, kFadeSeconds).onComplete([self] {
            if (self)
                self->fadedIn();
        });
    }
    const engine::Handle<StageNoteController> self(this);
    Btn_CloseNote->replaceClickActions([self] {
        if (self)
            self->CloseStageNote();
    });
}

// The page in view (the first, unless the player turned pages meanwhile) and the counter.
void StageNoteController::fadedIn() {
    // Building a page never raises its alpha; that happens only here and at the end of a page
    // turn.
    if (engine::CanvasGroup* page = pageGroup(nowPage))
        engine::fade(page, 1, kFadeSeconds);
    if (engine::CanvasGroup* counter = pageCountGroup())
        engine::fade(counter, 1, kFadeSeconds);
    // nowPage counts from 0, so the first of three pages reads "1" and "/ 3".
    engine::setText(Txt_NowPage, std::to_string(nowPage + 1));
    engine::setText(Txt_TotalPage, "/ " + std::to_string(StageNoteItem.size()));
}

void StageNoteController::InitStageNote(int mID) {
    stageID = mID;
    // Cleared before the lookup, so a stage without notes ends with no pages and a count of 0.
    // Chapter and the two row bounds keep their earlier values in that case.
    NoteCount = 0;
    nowPage = 0;
    destroyPages();
    const StageInfo* stage = storyStage(mID);
    if (stage) {
        NoteStartID = stage->noteID_Start;
        NoteEndID = stage->noteID_End;
        Chapter = stage->chapter;
        // With rows 3 to 5 and only notes 4 and 6 answered, NoteCount becomes 2 and the pages
        // stand for rows 3 and 5. A page index is therefore not a row offset.
        for (int r = NoteStartID; r <= NoteEndID; ++r) {
            if (!answered(Chapter, r + 1))
                continue;
            ++NoteCount;
            engine::Log::info("StageNote: 第 " + std::to_string(Chapter) + " 章第 " +
                              std::to_string(r) + " 列");
            InstantiateStageNoteItem(Chapter, r);
        }
    }
    // The recap opens on the first page: nothing lies before it, and a next page needs at least
    // two notes.
    setButtonLive(Btn_LastNote, false);
    setButtonLive(Btn_NextNote, NoteCount > 1);
}

void StageNoteController::InstantiateStageNoteItem(int chapter, int noteID) {
    const int r = noteID;
    const int n = r + 1;
    engine::Log::debug("INS:" + std::to_string(chapter) + "-" + std::to_string(r));
    engine::Node* page = world()->instantiate(*StageNoteItemPrefab, StageNoteRoot.get());
    page->setName("Page" + std::to_string(StageNoteItem.size() + 1));
    page->setLocalScale({1, 1, 1});
    page->setActive(true);
    Item = page;
    // Listed before the checks below, so a page that cannot be filled still counts and is
    // destroyed with the rest. This keeps the list as long as NoteCount.
    StageNoteItem.emplace_back(page);
    SNIR = page->getComponent<StageNoteItemReciever>();
    if (!SNIR) {
        engine::Log::error("StageNoteController: 筆記頁範本沒有 StageNoteItemReciever");
        return;
    }
    SNIR->showPictures(chapter, n);
    const std::span<const Evidence> notes = EvidenceController::CaseFor(chapter);
    // The pictures were already requested by note number, so a row outside the chapter's notes
    // loses only its texts and circle.
    if (r < 0 || r >= static_cast<int>(notes.size())) {
        engine::Log::error("StageNoteController: 第 " + std::to_string(chapter) + " 章沒有第 " +
                           std::to_string(n) + " 則筆記");
        return;
    }
    const Evidence& row = notes[static_cast<std::size_t>(r)];
    SNIR->showTexts(row);
    Answer = row.Answer;
    // The stored status holds no option letter, so the receiver needs the correct option as well
    // to find the one chosen.
    SNIR->circleChoice(Answer, PlayerPrefHelper::GetNote(chapter, n));
}

void StageNoteController::NextNoteButton() {
    const int pages = static_cast<int>(StageNoteItem.size());
    if (nowPage + 1 >= pages)
        return;
    turnPage(nowPage, nowPage + 1);
    // Tests the new page, because turnPage has already moved nowPage. With three pages, going from
    // index 1 to 2 gives 3 < 3 and switches the button off.
    setButtonLive(Btn_NextNote, nowPage + 1 < pages);
    setButtonLive(Btn_LastNote, true);
}

void StageNoteController::LastNoteButton() {
    if (nowPage <= 0)
        return;
    turnPage(nowPage, nowPage - 1);
    setButtonLive(Btn_LastNote, nowPage > 0);
    // A step back leaves at least one page ahead, so this needs no test.
    setButtonLive(Btn_NextNote, true);
}

// The page left fades out, then the new one fades in. A page still fading from an earlier
// turn is put out at once, so only the page in view ever comes up.
void StageNoteController::turnPage(int from, int to) {
    SoundManager::Play(&SoundManager::NextPage);
    nowPage = to;
    engine::setText(Txt_NowPage, std::to_string(nowPage + 1));
    engine::TweenSystem& tweens = engine::tweens(*world());
    for (int page = 0; page < static_cast<int>(StageNoteItem.size()); ++page) {
        engine::CanvasGroup* group = pageGroup(page);
        // The target page is reset here too and stays dark until the old one is gone. When the
        // player turns from 0 to 1 to 2 quickly, the second turn stops page 0's fade-out, whose
        // completion would have raised page 1.
        if (!group || page == from)
            continue;
        tweens.killTweensOf(group);
        group->setAlpha(0);
    }
    engine::CanvasGroup* leaving = pageGroup(from);
    if (!leaving)
        return;
    // The page being left may still be fading in, which would work against the fade-out.
    tweens.killTweensOf(leaving);
    const engine::Handle<StageNoteController> self(this);
    engine::fade(leaving, 0, kFadeSeconds).onComplete([self, to] {
        if (!self)
            return;
        // Looked up again when the fade ends, as the pages may have been destroyed by then;
        // pageGroup then gives null.
        if (engine::CanvasGroup* arriving = self->pageGroup(to))
            engine::fade(arriving, 1, kFadeSeconds);
    });
}

void StageNoteController::CloseStageNote() {
    showing_ = false;
    if (engine::CanvasGroup* group = canvasGroup_.get()) {
        // Closing is immediate. An opening fade still running has to stop first, or it would raise
        // the alpha again and go on to fadedIn.
        engine::tweens(*world()).killTweensOf(group);
        group->setAlpha(0);
        engine::setLive(group, false);
    }
    if (engine::CanvasGroup* counter = pageCountGroup()) {
        engine::tweens(*world()).killTweensOf(counter);
        counter->setAlpha(0);
    }
    destroyPages();
}

void StageNoteController::destroyPages() {
    for (const engine::Handle<engine::Node>& page : StageNoteItem) {
        if (page)
            page->destroy();
    }
    StageNoteItem.clear();
    // Both handles refer to the last page built, so they go together with the list.
    Item.reset();
    SNIR.reset();
}

engine::CanvasGroup* StageNoteController::pageGroup(int page) const {
    // An index outside the list gives null, so callers can pass one without checking it.
    if (page < 0 || page >= static_cast<int>(StageNoteItem.size()))
        return nullptr;
    const engine::Handle<engine::Node>& item = StageNoteItem[static_cast<std::size_t>(page)];
    return item ? item->getComponent<engine::CanvasGroup>() : nullptr;
}

engine::CanvasGroup* StageNoteController::pageCountGroup() const {
    return Panel_PageCount ? Panel_PageCount->getComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace game
