/*
 * Builds the composed key names and passes each read or write straight to the current preferences
 * store, so no value is cached between calls.
 */
#include "game/data/DirectKeys.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

engine::PrefsStore& store() {
    return engine::Prefs::current();
}

}  // namespace

std::string DirectKeys::LevelString(int chapter, int stage) {
    return "Level_" + std::to_string(chapter) + "_" + std::to_string(stage);
}

std::string DirectKeys::SelectionKey(std::string_view levelString, std::string_view choiceCode) {
    // Stage 2-3 with code "A" gives "Level_2_3_Selection: A"; the space after the colon is part of
    // the stored key.
    return std::string(levelString) + "_Selection: " + std::string(choiceCode);
}

RateRequestStatus DirectKeys::GetAskStoreRequest() {
    const int value = store().getInt(AskStoreRequest, 0);
    // Done counts as the highest state, so a member added above it would read as Hide until this
    // bound is moved.
    if (value < 0 || value > static_cast<int>(RateRequestStatus::Done)) {
        engine::Log::warning("進度資料 AskStoreRequest 的值 " + std::to_string(value) +
                             " 不是有效的狀態，改用預設值");
        return RateRequestStatus::Hide;
    }
    return static_cast<RateRequestStatus>(value);
}

void DirectKeys::SetAskStoreRequest(RateRequestStatus status) {
    store().setInt(AskStoreRequest, static_cast<int>(status));
}

int DirectKeys::GetChapterEnd() {
    return store().getInt(ChapterEnd, 0);
}

void DirectKeys::SetChapterEnd(int value) {
    store().setInt(ChapterEnd, value);
}

bool DirectKeys::GetSelectionPaid(std::string_view selectionKey) {
    // Any value other than 1 reads as unpaid.
    return store().getInt(selectionKey, 0) == 1;
}

void DirectKeys::SetSelectionPaid(std::string_view selectionKey) {
    store().setInt(selectionKey, 1);
}

}  // namespace game
