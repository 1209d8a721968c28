#pragma once

#include <array>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Database;
}

namespace dialogue {

// One thing that happened in a stage, as the player saw it.
struct TranscriptRecord {
    enum class Kind { Line, Choice, Answer };
    Kind kind = Kind::Line;
    std::string speaker;   // the name shown; empty for a note's answer
    std::string portrait;  // picture path without extension; empty for none
    std::string text;      // the line, the choice's label, or "question: answer"

    friend bool operator==(const TranscriptRecord&, const TranscriptRecord&) = default;
};

// The transcripts of the stages, one per stage, in the game's database beside the save slots.
//
// Tables (module "dialogue_transcripts"; see docs/writers-guide.md for the columns):
//   dialogue_transcript       one row per stage: format, record count, running checksum
//   dialogue_transcript_line  one row per record: stage, position, kind, speaker, portrait,
//                             text
//
// A record is added in one transaction with the header's count and checksum, so a transcript
// cut short by a crash is still whole up to its last record. A transcript whose header does
// not match its records, or of a format this game does not know, is logged and read as empty;
// the next record the stage writes starts it over.
class TranscriptStore {
  public:
    // Its tables in the game's database, under the module name its migrations record.
    static constexpr std::string_view kModule = "dialogue_transcripts";
    static constexpr std::array<std::string_view, 2> kTables{"dialogue_transcript",
                                                             "dialogue_transcript_line"};

    static constexpr int kFormatVersion = 1;

    explicit TranscriptStore(engine::Database& database);

    // The stage's records in the order they happened; empty (and logged) when damaged.
    std::vector<TranscriptRecord> load(int stage);
    // False (logged) when the database refuses; what was stored stays as it was.
    bool append(int stage, const TranscriptRecord& record);
    // Starts the stage's transcript over.
    bool clear(int stage);

    static std::string_view kindName(TranscriptRecord::Kind kind);
    static std::optional<TranscriptRecord::Kind> parseKind(std::string_view name);

  private:
    struct Header {
        std::int64_t count = 0;
        std::int64_t checksum = 0;
    };
    // The stage's header when it matches its records; nullopt when there is none or it is
    // damaged (`damaged` says which).
    std::optional<Header> checkedHeader(int stage, std::vector<TranscriptRecord>* records,
                                        bool& damaged);

    engine::Database& database_;
    bool ready_ = false;
};

}  // namespace dialogue
