/*
 * Pulls events from the C parser one at a time and hands on the ones a caller needs. next drives
 * the loop: it frees the previous event, parses another and lets take translate it, skip it or
 * refuse it. The texts and tags handed out are views into the event the parser holder keeps, so
 * each call to next ends the life of the previous ones. A failure is final: it stores the error
 * and every later call returns false.
 */
#include "engine/content/YamlEventReader.h"

#include "engine/content/YamlPlainWords.h"

#include <yaml.h>

#include <algorithm>

namespace engine {
namespace {

int lineOf(const yaml_mark_t& mark) {
    // The library counts lines from 0, messages from 1.
    return static_cast<int>(mark.line) + 1;
}

std::string_view viewOf(const yaml_char_t* text) {
    // The library leaves a tag null when none was written, and a string_view must not be built
    // from a null pointer.
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

const yaml_char_t* anchorOf(const yaml_event_t& event) {
    switch (event.type) {
        case YAML_SCALAR_EVENT:
            return event.data.scalar.anchor;
        case YAML_SEQUENCE_START_EVENT:
            return event.data.sequence_start.anchor;
        case YAML_MAPPING_START_EVENT:
            return event.data.mapping_start.anchor;
        default:
            return nullptr;
    }
}

}  // namespace

// The C parser and the event it handed out last, which owns the texts the caller sees.
struct YamlEventReader::Parser {
    yaml_parser_t parser{};
    yaml_event_t event{};
    bool started = false;
    // True only while event holds memory to free; it stops an event from being deleted twice, or
    // after a parse that failed.
    bool holdsEvent = false;

    void dropEvent() {
        if (holdsEvent)
            yaml_event_delete(&event);
        holdsEvent = false;
    }
    // The held event is freed first, then the parser, and the parser only if its initialisation
    // succeeded.
    ~Parser() {
        dropEvent();
        if (started)
            yaml_parser_delete(&parser);
    }
};

bool YamlEvent::isNull() const {
    // A quoted "null" or "" is not plain and so stays a text.
    return type == Type::Scalar && plain &&
           (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL");
}

YamlEventReader::YamlEventReader(std::string_view text, const YamlRules& rules)
    : parser_(std::make_unique<Parser>()), text_(text), rules_(rules) {
    parser_->started = yaml_parser_initialize(&parser_->parser) != 0;
    if (!parser_->started) {
        fail(YamlError::Kind::Syntax, 0, "the YAML parser could not start");
        return;
    }
    yaml_parser_set_input_string(&parser_->parser,
                                 reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

YamlEventReader::~YamlEventReader() = default;

bool YamlEventReader::next(YamlEvent& event) {
    // A false from take means either an event to skip or a refusal; failed_ tells them apart and
    // ends the loop on a refusal.
    while (!finished_ && !failed_) {
        parser_->dropEvent();
        yaml_parser_t& p = parser_->parser;
        if (!yaml_parser_parse(&p, &parser_->event)) {
            return fail(YamlError::Kind::Syntax, problemLine(),
                        plainYamlProblem(p.problem, p.context));
        }
        parser_->holdsEvent = true;
        if (take(event))
            return true;
    }
    return false;
}

// The decoder (bad UTF-8, a control character) reports a byte offset instead of a mark.
int YamlEventReader::problemLine() const {
    const yaml_parser_t& p = parser_->parser;
    if (p.error != YAML_READER_ERROR)
        return lineOf(p.problem_mark);
    const std::string_view before = text_.substr(0, std::min(p.problem_offset, text_.size()));
    return static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
}

// True when the parser's event is one the caller sees; false for the stream's and the
// documents' own events, and on a problem.
bool YamlEventReader::take(YamlEvent& out) {
    const yaml_event_t& e = parser_->event;
    const int line = lineOf(e.start_mark);
    out = YamlEvent{};
    out.line = line;
    switch (e.type) {
        case YAML_DOCUMENT_START_EVENT:
            // The first document start is skipped silently; the second one fails, after the events
            // of the first document have already been handed out.
            if (++documents_ > 1) {
                fail(YamlError::Kind::SecondDocument, line,
                     "a " + std::string(rules_.fileKind) + " holds one YAML document");
            }
            return false;
        case YAML_STREAM_END_EVENT:
            finished_ = true;
            return false;
        case YAML_ALIAS_EVENT:
            return fail(YamlError::Kind::Alias, line,
                        "aliases (*name) are not used in " + std::string(rules_.fileKind) + "s");
        case YAML_SCALAR_EVENT: {
            if (refusesAnchor(e, line))
                return false;
            const auto& s = e.data.scalar;
            out.type = YamlEvent::Type::Scalar;
            // The length comes from the parser, not from a terminator, so a zero character written
            // as an escape does not cut the text short.
            out.text = std::string_view(reinterpret_cast<const char*>(s.value), s.length);
            out.tag = viewOf(s.tag);
            out.plain = s.style == YAML_PLAIN_SCALAR_STYLE && !s.tag;
            return true;
        }
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT:
            // Checked before the count goes up: with a maxDepth of 64, the 64th open collection is
            // accepted and the 65th refused.
            if (depth_ >= rules_.maxDepth)
                return fail(YamlError::Kind::TooDeep, line, "the file nests too deeply");
            if (refusesAnchor(e, line))
                return false;
            ++depth_;
            out.type = e.type == YAML_SEQUENCE_START_EVENT ? YamlEvent::Type::SequenceStart
                                                           : YamlEvent::Type::MapStart;
            out.tag = viewOf(e.type == YAML_SEQUENCE_START_EVENT ? e.data.sequence_start.tag
                                                                 : e.data.mapping_start.tag);
            return true;
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            // Cannot drop below zero, since the parser pairs each end with a start that was
            // counted above.
            --depth_;
            out.type = YamlEvent::Type::End;
            return true;
        default:
            return false;
    }
}

bool YamlEventReader::refusesAnchor(const yaml_event_s& event, int line) {
    if (rules_.anchorsAllowed || !anchorOf(event))
        return false;
    fail(YamlError::Kind::Anchor, line,
         "anchors (&name) are not used in " + std::string(rules_.fileKind) + "s");
    return true;
}

bool YamlEventReader::fail(YamlError::Kind kind, int line, std::string message) {
    // Always returns false, so that next and take can report a problem and leave in one statement.
    failed_ = true;
    error_ = {kind, line, std::move(message)};
    return false;
}

}  // namespace engine
