/*
 * Builds a rich saved game and counts how much of it can still be read, for tests that harm the
 * storage in between. Writing and counting go through the same helpers for keys, slots and
 * transcript lines, so a change in one of these reaches both sides. The counters take any open
 * database or prefs store and return plain totals to compare with the constants.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueState.h"
#include "dialogue/save/SaveSlots.h"
#include "dialogue/save/TranscriptStore.h"
#include "engine/prefs/PrefsStore.h"

namespace game::test {

// A player who has cleared all sixteen stages: their statuses, coins and tickets, a read mark
// for every line of a long conversation, a save slot per stage and a transcript per stage,
// so the file spans many pages of every kind of table.
struct PlayedGame {
    static constexpr int kStages = 16;
    static constexpr int kReadMarks = 400;
    static constexpr int kTranscriptLines = 40;
    static constexpr int kCoins = 123;

    // Four stages to a chapter, both parts counted from 1: stage 0 gives STAGESTATUS1_1, stage 6
    // gives STAGESTATUS2_3 and stage 15 gives STAGESTATUS4_4.
    static std::string stageKey(int stage) {
        return "STAGESTATUS" + std::to_string(stage / 4 + 1) + "_" + std::to_string(stage % 4 + 1);
    }
    static std::string readMark(int line) { return "READ:證人的證詞#" + std::to_string(line); }
    // The text depends only on stage and line, so wholeTranscripts can build the expected record
    // again instead of keeping a copy.
    static dialogue::TranscriptRecord transcriptLine(int stage, int line) {
        return {dialogue::TranscriptRecord::Kind::Line, "王組長", "Portrait/manager",
                "關卡 " + std::to_string(stage) + " 的第 " + std::to_string(line) + " 句台詞"};
    }

    static std::shared_ptr<const dialogue::DialogueDatabase> conversations() {
        std::vector<std::string> errors;
        // Loaded on the first call and then shared by every state built in this process.
        static const auto loaded = std::make_shared<const dialogue::DialogueDatabase>(
            dialogue::loadDatabase(CASEBOOK_CONTENT_DIR "/conversations", errors));
        return loaded;
    }
    static dialogue::DialogueState slotState(int stage) {
        dialogue::DialogueState state(conversations());
        // The stage number marks the slot, so loadableSlots can tell the right conversation from
        // one that loads but belongs to another slot.
        state.setVariable("BestSelect", dialogue::Variant::ofInt(stage));
        return state;
    }

    static void write(engine::Database& db) {
        engine::PrefsStore prefs(db);
        dialogue::SaveSlots slots(db);
        dialogue::TranscriptStore transcripts(db);
        for (int stage = 0; stage < kStages; ++stage) {
            // 3 is the value that clearedStages counts as cleared.
            prefs.setInt(stageKey(stage), 3);
            // Slots are numbered from 1 and transcripts from 0: stage 5 is saved in slot 6 and in
            // transcript 5. The counters below use the same shift.
            slots.save(stage + 1, slotState(stage));
            for (int line = 0; line < kTranscriptLines; ++line)
                transcripts.append(stage, transcriptLine(stage, line));
        }
        for (int chapter = 1; chapter <= 4; ++chapter)
            prefs.setInt("CHAPTERSTATUS" + std::to_string(chapter), 3);
        for (int line = 0; line < kReadMarks; ++line)
            prefs.setInt(readMark(line), 1);
        prefs.setInt("GAMECOIN", kCoins);
    }

    // How many stages read as cleared.
    static int clearedStages(engine::PrefsStore& prefs) {
        int cleared = 0;
        for (int stage = 0; stage < kStages; ++stage)
            cleared += prefs.getInt(stageKey(stage), 0) == 3 ? 1 : 0;
        return cleared;
    }
    // Adds up the stored values, so a missing mark counts as 0 and a mark with a value other than
    // 1 shifts the total.
    static int readMarks(engine::PrefsStore& prefs) {
        int marks = 0;
        for (int line = 0; line < kReadMarks; ++line)
            marks += prefs.getInt(readMark(line), 0);
        return marks;
    }
    static int loadableSlots(engine::Database& db) {
        dialogue::SaveSlots slots(db);
        int loaded = 0;
        for (int stage = 0; stage < kStages; ++stage) {
            // A new state for each slot, so nothing from the slot before can pass for a loaded
            // value.
            dialogue::DialogueState state(conversations());
            if (slots.load(stage + 1, state) == dialogue::SaveSlots::LoadResult::Loaded &&
                state.asInt("BestSelect") == stage)
                ++loaded;
        }
        return loaded;
    }
    static int wholeTranscripts(engine::Database& db) {
        dialogue::TranscriptStore transcripts(db);
        int whole = 0;
        for (int stage = 0; stage < kStages; ++stage) {
            const auto records = transcripts.load(stage);
            // The size is tested first, which keeps back() from being called on an empty list.
            // Only the number of lines and the last line are compared, not those between.
            whole += records.size() == kTranscriptLines &&
                             records.back() == transcriptLine(stage, kTranscriptLines - 1)
                         ? 1
                         : 0;
        }
        return whole;
    }
};

}  // namespace game::test
