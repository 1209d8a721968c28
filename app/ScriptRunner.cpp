#include "app/ScriptRunner.h"

#include <sqlite3.h>
#include "engine/core/Log.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

std::string inQuotes(const std::string& text) {
    return "'" + text + "'";
}

std::string expected(const std::string& what, const std::string& got) {
    return "expected " + what + ", got " + got;
}

std::string noNode(const std::string& path) {
    return expected("an active node at " + inQuotes(path), "none");
}

}  // namespace

ScriptOutcome ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (std::optional<std::string> failure = runCommand(command))
            return ScriptOutcome{
                false, script.name + ":" + std::to_string(command.line) + ": " + *failure};
    }
    return {};
}

std::optional<std::string> ScriptRunner::runCommand(const ScriptCommand& c) {
    const std::string& first = c.args.empty() ? std::string() : c.args[0];
    switch (c.kind) {
        case Kind::Wait:
            harness_.seconds(static_cast<float>(c.number));
            return std::nullopt;
        case Kind::Frames:
            harness_.frames(static_cast<int>(c.number));
            return std::nullopt;
        case Kind::Tap:
            return harness_.tap(first) ? std::nullopt : std::optional(noNode(first));
        case Kind::Press:
            return harness_.press(first) ? std::nullopt : std::optional(noNode(first));
        case Kind::Release:
            return harness_.release(first) ? std::nullopt : std::optional(noNode(first));
        case Kind::Back:
            harness_.back();
            return std::nullopt;
        case Kind::Type:
            return harness_.type(first, c.args[1]) ? std::nullopt : std::optional(noNode(first));
        case Kind::Screenshot: {
            std::string error;
            if (host_.screenshot(first, error))
                return std::nullopt;
            return expected("a screenshot in " + inQuotes(first), error);
        }
        case Kind::ExpectScreen: {
            const std::string& now = harness_.world().screenName();
            if (now == first)
                return std::nullopt;
            return expected("screen " + inQuotes(first), now.empty() ? "none" : inQuotes(now));
        }
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            const engine::Node* node = harness_.node(first);
            const bool wantActive = c.kind == Kind::ExpectActive;
            const std::string what = inQuotes(first) + (wantActive ? " active" : " inactive");
            if (!node)
                return expected(what, "no such node");
            if (node->activeInHierarchy() == wantActive)
                return std::nullopt;
            return expected(what, wantActive ? "inactive" : "active");
        }
        case Kind::ExpectText:
            return expectText(first, c.args[1]);
        case Kind::ExpectPref:
            return expectPref(first, c.args[1]);
        case Kind::ExpectLog:
            if (engine::Log::contains(first))
                return std::nullopt;
            return expected("a log line with " + inQuotes(first), "none");
        case Kind::ExpectSound:
            return expectSound(first);
    }
    return std::nullopt;
}

// The text a reader sees: a label's text without its rich tags, or a text field's content.
std::optional<std::string> ScriptRunner::expectText(const std::string& path,
                                                    const std::string& text) const {
    const engine::Node* node = harness_.node(path);
    const std::string what = "text " + inQuotes(text) + " at " + inQuotes(path);
    if (!node)
        return expected(what, "no such node");
    std::string shown;
    if (const auto* label = node->getComponent<engine::Text>())
        shown = label->plainText();
    else if (const auto* field = node->getComponent<engine::TextInput>())
        shown = field->text();
    else
        return expected(what, "a node without a text");
    if (shown == text)
        return std::nullopt;
    return expected(what, inQuotes(shown));
}

// Read straight from the table, so the value is compared as stored, integer or text.
std::optional<std::string> ScriptRunner::expectPref(const std::string& key,
                                                    const std::string& value) const {
    engine::Statement read =
        engine::Prefs::current().database().prepare("SELECT value FROM prefs WHERE key = ?1");
    read.bind(1, key);
    const std::string what = "preference " + inQuotes(key) + " = " + inQuotes(value);
    if (read.step() != engine::Statement::Step::Row)
        return expected(what, "no such key");
    const bool integer = read.columnType(0) == SQLITE_INTEGER;
    const std::string stored = integer ? std::to_string(read.columnInt(0)) : read.columnText(0);
    if (stored == value)
        return std::nullopt;
    return expected(what, (integer ? stored : inQuotes(stored)));
}

// A sound counts when it was heard: played with some volume while the listener was not
// muted. Each expect-sound takes the earliest such play not yet taken.
std::optional<std::string> ScriptRunner::expectSound(const std::string& clip) {
    const auto& played = sounds_.played();
    bool mutedPlay = false;
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (played[i].clip != clip || soundsMatched_.count(i) > 0)
            continue;
        if (!played[i].audible()) {
            mutedPlay = true;
            continue;
        }
        soundsMatched_.insert(i);
        return std::nullopt;
    }
    const std::string what = "sound " + inQuotes(clip) + " heard";
    if (mutedPlay)
        return expected(what, "it played silenced (listener muted or volume 0)");
    return expected(what, played.empty() ? "no sound at all" : "other sounds only");
}

}  // namespace app
