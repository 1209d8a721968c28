/*
 * Lists a stage's stored transcript as rows in a scrolling panel. Opening the panel or stepping to
 * another stage goes through showStage, which loads records_ and has fillRows build one node per
 * record, measure them into layout_ and scroll to the end. After that a scroll only changes
 * scroll_ and calls placeRows, which moves the existing nodes. rowNodes_ and layout_.rows are
 * matched by index, so they must be rebuilt together and in record order.
 */
#include "game/play/transcript/BacklogPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CaseCatalogue.h"
#include "game/play/PopCanvasController.h"
#include "game/play/transcript/TranscriptRecorder.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

using dialogue::TranscriptRecord;

// Gives nullptr both when the row has no child of that name and when the child lacks the
// component, so callers test just one result.
template <class C>
C* part(engine::Node& row, std::string_view name) {
    engine::Node* found = row.find(name);
    return found ? found->getComponent<C>() : nullptr;
}

// What a row says: a choice and an answer are marked as the player's.
std::string rowText(const TranscriptRecord& r) {
    switch (r.kind) {
        case TranscriptRecord::Kind::Choice:
            return "▶ " + r.text;
        case TranscriptRecord::Kind::Answer:
            return "筆記：" + r.text;
        case TranscriptRecord::Kind::Line:
            break;
    }
    return r.text;
}

// Searches the catalogue by stage id; nullptr when no row carries it.
const StageInfo* stageRow(int stageId) {
    for (const StageInfo& row : CaseCatalogue::StageInfoArray()) {
        if (row.stageID == stageId)
            return &row;
    }
    return nullptr;
}

}  // namespace

const engine::ComponentType& BacklogPanel::Type() {
    using C = BacklogPanel;
    // The first five fields are required; the code below tests the optional buttons, note and
    // subtitle before using them.
    static const engine::ComponentType type =
        engine::describe<C>("BacklogPanel")
            .field("openButton", &C::openButton, engine::required)
            .field("panel", &C::panel, engine::required)
            .field("closeButton", &C::closeButton, engine::required)
            .field("rows", &C::rows, engine::required)
            .field("rowTemplate", &C::rowTemplate, engine::required)
            .field("stageTitle", &C::stageTitle)
            .field("earlierButton", &C::earlierButton)
            .field("laterButton", &C::laterButton)
            .field("emptyNote", &C::emptyNote)
            .field("subtitleText", &C::subtitleText)
            .field("rowGap", &C::rowGap)
            .field("nameHeight", &C::nameHeight)
            .op("Open", &C::open)
            .op("Close", &C::close);
    return type;
}
ENGINE_REGISTER_COMPONENT(BacklogPanel);

void BacklogPanel::onEnable() {
    const engine::Handle<BacklogPanel> self(this);
    // The optional buttons may be unset and are then skipped. The handler holds a handle rather
    // than a bare pointer, so a click that comes after the panel is gone does nothing.
    const auto hook = [this, self](const engine::Handle<engine::Button>& button,
                                   void (BacklogPanel::*action)()) {
        if (button)
            clicks_.emplace_back(button->clicked, [self, action] {
                if (self)
                    (self.get()->*action)();
            });
    };
    hook(openButton, &BacklogPanel::open);
    hook(closeButton, &BacklogPanel::close);
    hook(earlierButton, &BacklogPanel::showEarlier);
    hook(laterButton, &BacklogPanel::showLater);
}

void BacklogPanel::onDisable() {
    // onEnable adds a fresh set of subscriptions each time; without this, enabling again would
    // leave two sets and run each action twice.
    clicks_.clear();
}

// A panel that is switched on under an inactive parent counts as closed.
bool BacklogPanel::isOpen() const {
    return panel && panel->activeInHierarchy();
}

// The panel joins the stage screen's close stack, so the back key closes it as it closes the
// other panels over the conversation.
void BacklogPanel::open() {
    // Opening an open panel does nothing, so it joins the close stack once and keeps its scroll.
    if (!panel || isOpen())
        return;
    SoundManager::Play(&SoundManager::ButtonClickSound);
    panel->setActive(true);
    if (PopCanvasController* stage = PopCanvasController::instance.get())
        stage->joinCloseStack(panel);
    const TranscriptRecorder* recorder = TranscriptRecorder::instance.get();
    // Without a recorder the id is -1 and caseStages is empty, so the panel opens with no records
    // and a logged warning.
    showStage(recorder ? recorder->stageId() : -1);
}

void BacklogPanel::close() {
    if (!panel)
        return;
    panel->setActive(false);
    leaveCloseStack();
}

void BacklogPanel::leaveCloseStack() {
    if (PopCanvasController* stage = PopCanvasController::instance.get())
        stage->leaveCloseStack(panel);
}

// Keeps catalogue order, which the earlier and later buttons step through. While stage 3 of
// chapter 2 is played, this gives stages 1 to 3 of chapter 2, so later stages can't be reached.
// Empty when the played stage is unknown.
std::vector<int> BacklogPanel::caseStages() const {
    std::vector<int> stages;
    const TranscriptRecorder* recorder = TranscriptRecorder::instance.get();
    const StageInfo* playing = recorder ? stageRow(recorder->stageId()) : nullptr;
    if (!playing)
        return stages;
    for (const StageInfo& row : CaseCatalogue::StageInfoArray()) {
        if (row.chapter == playing->chapter && row.stage <= playing->stage)
            stages.push_back(row.stageID);
    }
    return stages;
}

void BacklogPanel::showStage(int stageId) {
    const std::vector<int> stages = caseStages();
    const auto at = std::find(stages.begin(), stages.end(), stageId);
    // A stage outside the list empties the records instead of leaving the previous stage's rows
    // under a new id.
    if (at == stages.end()) {
        engine::Log::warning("BacklogPanel: 關卡 " + std::to_string(stageId) + " 不在這個案件裡");
        records_.clear();
    } else {
        records_ = dialogue::TranscriptStore(engine::Prefs::current().database()).load(stageId);
    }
    shownStage_ = stageId;
    // Each button shows only if there is a stage on its side: with stages 11, 12 and 13, stage 11
    // hides the earlier button, 13 hides the later one and 12 shows both.
    if (engine::Button* earlier = earlierButton.get())
        earlier->node()->setActive(at != stages.end() && at != stages.begin());
    if (engine::Button* later = laterButton.get())
        later->node()->setActive(at != stages.end() && at + 1 != stages.end());
    if (const StageInfo* row = stageRow(stageId))
        engine::setText(stageTitle, "第 " + std::to_string(row->chapter) + " 案 · 第 " +
                                        std::to_string(row->stage) + " 段");
    fillRows();
}

void BacklogPanel::showEarlier() {
    const std::vector<int> stages = caseStages();
    const auto at = std::find(stages.begin(), stages.end(), shownStage_);
    if (at != stages.end() && at != stages.begin())
        showStage(*(at - 1));
}

void BacklogPanel::showLater() {
    const std::vector<int> stages = caseStages();
    const auto at = std::find(stages.begin(), stages.end(), shownStage_);
    // The end test must come first: at + 1 is not valid when the shown stage was not found.
    if (at != stages.end() && at + 1 != stages.end())
        showStage(*(at + 1));
}

// Without a subtitle to copy from, the template keeps its own text setup.
void BacklogPanel::styleLine(engine::Text& line) const {
    const engine::Text* subtitle = subtitleText.get();
    if (!subtitle)
        return;
    line.setFontSize(subtitle->fontSize());
    line.setLineSpacing(subtitle->lineSpacing());
    line.setColor(subtitle->color());
    line.setWrap(subtitle->wrap());
    line.setRich(subtitle->rich());
}

void BacklogPanel::fillRows() {
    // The old rows go before the template is checked, so a broken template leaves an empty list
    // rather than another stage's rows.
    for (const engine::Handle<engine::Node>& row : rowNodes_) {
        if (row)
            row->destroy();
    }
    rowNodes_.clear();
    if (emptyNote)
        emptyNote->setActive(records_.empty());
    engine::Node* source = rowTemplate.get();
    engine::Text* templateLine = source ? part<engine::Text>(*source, "Line") : nullptr;
    if (!source || !templateLine) {
        engine::Log::error("BacklogPanel: 列的範本缺少 Line 文字");
        return;
    }
    // Styled before the copies are made, so the rows inherit the setup and the measuring below
    // uses the same font size and spacing.
    styleLine(*templateLine);
    std::vector<std::string> texts;
    for (const TranscriptRecord& record : records_) {
        engine::Node* row = world()->instantiate(*source, rows.get());
        row->setActive(true);
        rowNodes_.emplace_back(row);
        texts.push_back(rowText(record));
        if (auto* name = part<engine::Text>(*row, "Name"))
            name->setText(record.speaker);
        if (auto* line = part<engine::Text>(*row, "Line"))
            line->setText(texts.back());
        if (auto* portrait = part<engine::Image>(*row, "Portrait")) {
            portrait->setPicture(record.portrait);
            // Records without a portrait, such as notebook answers, hide the picture node instead
            // of showing an empty frame.
            portrait->node()->setActive(!record.portrait.empty());
        }
    }
    // At font size 40 and line spacing 1 this gives 56 per line.
    const float lineHeight = templateLine->fontSize() * templateLine->lineSpacing() * 1.4f;
    layout_ = BacklogLayout::of(texts, templateLine->node()->size().x, templateLine->fontSize(),
                                lineHeight, nameHeight, rowGap);
    // The newest record is at the bottom and in view.
    scroll_ = layout_.maxScroll(viewHeight());
    placeRows();
}

float BacklogPanel::viewHeight() const {
    return rows ? rows->size().y : 0;
}

// Called after each change of scroll_ or layout_. It also decides which rows are active, since a
// row partly out of view would be drawn outside the list.
void BacklogPanel::placeRows() {
    const float view = viewHeight();
    for (std::size_t i = 0; i < rowNodes_.size(); ++i) {
        engine::Node* row = rowNodes_[i].get();
        if (!row)
            continue;
        const BacklogLayout::Row& place = layout_.rows[i];
        row->setSize({row->size().x, place.height});
        // Positions grow upwards from the list's top edge: a row with top 300 at scroll 100 sits
        // at -200, that is 200 below the edge.
        row->setAnchoredPosition({row->anchoredPosition().x, scroll_ - place.top});
        row->setActive(layout_.shows(i, scroll_, view));
    }
}

// Built from the records rather than the nodes, so rows scrolled out of view are included.
std::vector<std::string> BacklogPanel::listedTexts() const {
    std::vector<std::string> texts;
    for (const TranscriptRecord& record : records_)
        texts.push_back(rowText(record));
    return texts;
}

void BacklogPanel::scrollBy(float pixels) {
    // maxScroll is never negative, so the bounds stay in order. With a list of 1000 in a view of
    // 600 the limit is 400, and moving 50 on from 380 stops at 400.
    scroll_ = std::clamp(scroll_ + pixels, 0.0f, layout_.maxScroll(viewHeight()));
    placeRows();
}

// Dragging up brings later rows in from below.
void BacklogPanel::onDrag(const engine::PointerEventData& e) {
    scrollBy(e.delta.y);
}

}  // namespace game
