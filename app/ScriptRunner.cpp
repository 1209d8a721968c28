/*
 * Plays a parsed script against a running game and stops at the first command that reports a
 * failure. run() passes each command to act(), which drives the harness or hands over to expect();
 * both answer with nothing on success or with a message built by expected(). Two callbacks,
 * installed for the lifetime of the runner, feed the expectations: heard() counts plays by clip,
 * and a log sink keeps lines once mark() has been called. mark() resets what expectNoSound() and
 * expectNoLog() look at.
 */
#include "app/ScriptRunner.h"

#include "app/StopSignal.h"

#include <sqlite3.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/BoundAction.h"
#include "engine/ui/PointerSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Visibility.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Texts from the script or the screen, made safe for one log line.
std::string inQuotes(const std::string& text) {
    return "'" + engine::escapeForLog(text) + "'";
}

std::string expected(const std::string& what, const std::string& got) {
    return "expected " + what + ", got " + got;
}

std::string stopped(const engine::Harness& harness) {
    return expected("the run to go on", harness.stopped() ? "the window closed" : "a stop signal");
}

std::string noNode(const std::string& path) {
    return expected("an active node at " + inQuotes(path), "none");
}

// The failure text is an ordinary argument, so callers build it even when `done` is true; whatever
// goes into it must be valid in both cases.
std::optional<std::string> unless(bool done, const std::string& failure) {
    return done ? std::nullopt : std::optional(failure);
}

std::string times(std::size_t n) {
    return n == 1 ? "once" : std::to_string(n) + " times";
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Harness& harness, ScriptHost& host,
                           engine::NullAudioBackend& sounds)
    : harness_(harness), host_(host), sounds_(sounds) {
    // Both callbacks hold `this`, so the runner must stay at one address while they are installed.
    // Plays and log lines from before this point reach neither.
    sounds_.setPlayListener([this](const engine::PlayRecord& play) { heard(play); });
    logSink_ = engine::Log::addSink(engine::LogLevel::Debug, [this](const engine::LogLine& line) {
        // Nothing is kept before the first mark, since expectNoLog() asks the engine's log itself
        // until then.
        if (marked_)
            logSinceMark_.push_back(line.text);
    });
}

ScriptRunner::~ScriptRunner() {
    // Both callbacks are taken off before the members they write to are destroyed; a later play or
    // log line would otherwise reach a dead runner.
    sounds_.setPlayListener({});
    engine::Log::removeSink(logSink_);
}

// Lines that failed to parse are in script.errors and are not looked at here, so the caller has to
// check them first. A failure reads like menu.txt:7: expected screen 'Main', got 'Intro'.
ScriptOutcome ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (std::optional<std::string> failure = act(command))
            return ScriptOutcome{
                false, script.name + ":" + std::to_string(command.line) + ": " + *failure};
    }
    return {};
}

// Frame by frame, so a stop signal or a closed window ends a long wait; false when one did.
bool ScriptRunner::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        if (StopSignal::requested() || harness_.stopped())
            return false;
        harness_.frames(1);
    }
    // The last frame may have closed the window itself, which the check at the top of the loop no
    // longer sees. A count of 0 runs no frame.
    return !harness_.stopped();
}

// In a window the world's time is real time, so this waits as long as it says.
bool ScriptRunner::waitSeconds(double seconds) {
    // The microsecond taken off absorbs rounding: 60 frames of 1/60 s may add up to just under 1,
    // and wait 1 then needs no 61st. With wait 0 the end already lies in the past and no frame
    // runs.
    const double end = harness_.world().time().unscaledTime + seconds - 1e-6;
    while (harness_.world().time().unscaledTime < end) {
        if (StopSignal::requested() || harness_.stopped())
            return false;
        harness_.frames(1);
    }
    return true;
}

// The commands that do something; the expectations are left to expect().
std::optional<std::string> ScriptRunner::act(const ScriptCommand& c) {
    // Commands without arguments get an empty text here instead of an index out of range. Where
    // args[1] is read below, the parser has made sure it exists.
    const std::string& first = c.args.empty() ? std::string() : c.args[0];
    switch (c.kind) {
        case Kind::Wait:
            return unless(waitSeconds(c.number), stopped(harness_));
        case Kind::Frames:
            return unless(runFrames(static_cast<long>(c.number)), stopped(harness_));
        case Kind::Tap:
            return unless(harness_.tap(first), noNode(first));
        case Kind::Press:
            return unless(harness_.press(first), noNode(first));
        case Kind::Release:
            return unless(harness_.release(first), noNode(first));
        case Kind::Back:
            harness_.back();
            return std::nullopt;
        case Kind::Type:
            return unless(harness_.type(first, c.args[1]), noNode(first));
        case Kind::Clear:
            return clear(first);
        case Kind::Load:
            return load(first);
        case Kind::SetPref:
            return setPref(first, c.value);
        case Kind::Call:
            return call(c);
        case Kind::Mark:
            mark();
            return std::nullopt;
        case Kind::Screenshot: {
            std::string error;
            if (host_.screenshot(first, error))
                return std::nullopt;
            return expected("a screenshot in " + inQuotes(first), error);
        }
        default:
            return expect(c);
    }
}

std::optional<std::string> ScriptRunner::expect(const ScriptCommand& c) {
    const std::string& first = c.args.empty() ? std::string() : c.args[0];
    switch (c.kind) {
        case Kind::ExpectScreen: {
            const std::string& now = harness_.world().screenName();
            return unless(now == first, expected("screen " + inQuotes(first),
                                                 now.empty() ? "none" : inQuotes(now)));
        }
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            const engine::Node* node = harness_.node(first);
            const bool wantActive = c.kind == Kind::ExpectActive;
            const std::string what = inQuotes(first) + (wantActive ? " active" : " inactive");
            // A missing node fails expect-inactive too, so a misspelt path cannot pass as
            // inactive.
            if (!node)
                return expected(what, "no such node");
            return unless(node->activeInHierarchy() == wantActive,
                          expected(what, wantActive ? "inactive" : "active"));
        }
        case Kind::ExpectVisible:
        case Kind::ExpectHidden:
            return expectSight(first, c.kind == Kind::ExpectVisible);
        case Kind::ExpectInteractable:
        case Kind::ExpectNotInteractable:
            return expectReach(first, c.kind == Kind::ExpectInteractable);
        case Kind::ExpectText:
            return expectText(first, c.args[1]);
        case Kind::ExpectPref:
            return expectPref(first, c.args[1]);
        case Kind::ExpectNoPref:
            return expectNoPref(first);
        case Kind::ExpectLog:
            // Asks the engine's log as a whole: unlike expect-no-log, this check is not narrowed
            // by a mark.
            return unless(engine::Log::contains(first),
                          expected("a log line with " + inQuotes(first), "none"));
        case Kind::ExpectNoLog:
            return expectNoLog(first);
        case Kind::ExpectSound:
            return expectSound(first);
        case Kind::ExpectNoSound:
            return expectNoSound(first);
        case Kind::ExpectQuit:
            return unless(harness_.world().quitRequested(), expected("a quit request", "none"));
        default:
            return std::nullopt;
    }
}

std::optional<std::string> ScriptRunner::load(const std::string& screen) {
    if (harness_.loadAtEndOfFrame(screen))
        return std::nullopt;
    // Read after the failed load, so the message names the screen that is still there.
    const std::string& now = harness_.world().screenName();
    return expected(
        "screen " + inQuotes(screen) + " loaded",
        "it did not load (see the log); still " + (now.empty() ? "none" : inQuotes(now)));
}

std::optional<std::string> ScriptRunner::setPref(const std::string& key,
                                                 const engine::Value& value) const {
    engine::PrefsStore& prefs = engine::Prefs::current();
    // The parser decided the kind: set-pref level 7 goes to setInt() and set-pref level seven to
    // setText(). It also refused integers beyond 32 bits, so the cast loses nothing.
    const bool written = value.kind == engine::Value::Kind::Int
                             ? prefs.setInt(key, static_cast<std::int32_t>(value.integer))
                             : prefs.setText(key, value.text);
    return unless(written, expected("preference " + inQuotes(key) + " written",
                                    "a failed write (see the log)"));
}

// As a bound action in a layout would: the first component of that type on the node, active
// or not, runs the operation with the argument read when the script was parsed.
std::optional<std::string> ScriptRunner::call(const ScriptCommand& c) const {
    const std::string& path = c.args[0];
    const std::string& target = c.args[1];
    const std::string what = "a call of " + target + " on " + inQuotes(path);
    const engine::Node* node = harness_.node(path);
    if (!node)
        return expected(what, "no such node");
    // The parser has checked that a dot is there with text on both sides, so find() cannot come
    // back empty-handed here or in the second split below.
    const std::string typeName = target.substr(0, target.find('.'));
    const engine::ComponentType* type = engine::ComponentRegistry::find(typeName);
    engine::Component* component = type ? node->findComponent(*type) : nullptr;
    if (!component)
        return expected(what, "a node without " + typeName);
    std::string problem;
    const std::optional<engine::BoundAction> action = engine::BoundAction::make(
        *component, target.substr(target.find('.') + 1), c.value, problem);
    if (!action)
        return expected(what, problem);
    return unless(action->invoke(), expected(what, "its target gone"));
}

std::optional<std::string> ScriptRunner::clear(const std::string& path) {
    if (!harness_.clear(path))
        return expected("an active text field at " + inQuotes(path), "none");
    // harness_.clear() succeeded, so the node and its text field are taken to exist and are used
    // without a test.
    const auto* field = harness_.node(path)->getComponent<engine::TextInput>();
    // Success of clear() is not enough: the field can still hold text when it took no focus, so
    // its content is checked as well.
    return unless(field->text().empty(),
                  expected(inQuotes(path) + " empty",
                           inQuotes(field->text()) + " (the field took no focus)"));
}

void ScriptRunner::mark() {
    marked_ = true;
    // The latest mark is the one that counts: lines kept since an earlier one are dropped.
    logSinceMark_.clear();
    // Plays not yet taken survive, so expect-sound can still claim a sound from before the mark.
    // After two heard plays, a mark and one more play, `untaken` is 3 and `sinceMark` is 1.
    for (auto& [clip, counts] : clipsHeard_)
        counts.sinceMark = 0;
}

// The text a reader sees: a label's text without its rich tags, or a text field's content.
std::optional<std::string> ScriptRunner::expectText(const std::string& path,
                                                    const std::string& text) const {
    const engine::Node* node = harness_.node(path);
    const std::string what = "text " + inQuotes(text) + " at " + inQuotes(path);
    if (!node)
        return expected(what, "no such node");
    std::string shown;
    // A label is looked for first, so a node with both is judged by its label. With neither the
    // check fails, even when the expected text is empty.
    if (const auto* label = node->getComponent<engine::Text>())
        shown = label->plainText();
    else if (const auto* field = node->getComponent<engine::TextInput>())
        shown = field->text();
    else
        return expected(what, "a node without a text");
    return unless(shown == text, expected(what, inQuotes(shown)));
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
    // The stored type picks how the column is read, but the comparison is on text. An integer 7
    // and a text 7 both match expect-pref level 7, while 07 fails against the integer, although
    // set-pref level 07 stores 7. Quotes in the message mark a text.
    const bool integer = read.columnType(0) == SQLITE_INTEGER;
    const std::string stored = integer ? std::to_string(read.columnInt(0)) : read.columnText(0);
    return unless(stored == value, expected(what, (integer ? stored : inQuotes(stored))));
}

std::optional<std::string> ScriptRunner::expectNoPref(const std::string& key) const {
    return unless(!engine::Prefs::current().hasKey(key),
                  expected("no preference " + inQuotes(key), "one"));
}

std::optional<std::string> ScriptRunner::expectSight(const std::string& path,
                                                     bool wantVisible) const {
    const engine::Node* node = harness_.node(path);
    const std::string what = inQuotes(path) + (wantVisible ? " visible" : " hidden");
    if (!node)
        return expected(what, "no such node");
    const engine::Sight sight = engine::sightOf(*node);
    // A cover is looked for only when the node would be seen otherwise, so a node hidden for
    // another reason is described by `sight` and not by what lies above it.
    const engine::Node* cover = sight == engine::Sight::Seen ? engine::coverOver(*node) : nullptr;
    const bool visible = sight == engine::Sight::Seen && !cover;
    const std::string seen =
        cover ? "covered by " + inQuotes(cover->path()) : engine::describe(sight, *node);
    return unless(visible == wantVisible, expected(what, seen));
}

// A finger on the node's centre lands on it or on something inside it.
const engine::Node* ScriptRunner::tapTakerOver(const engine::Node& node) const {
    const auto* pointer = harness_.world().findSystem<engine::PointerSystem>();
    // With no pointer system in the world no taker can be named, and expectReach() goes by
    // reachOf() alone.
    if (!pointer)
        return nullptr;
    const engine::Node* hit = pointer->hitTest(engine::PointerSystem::centreOf(node));
    // A hit on the node or inside it, such as a button's own label, is no takeover, and neither is
    // a hit on nothing. A dialog lying over the button would be returned as the taker.
    return hit && hit != &node && !hit->isDescendantOf(&node) ? hit : nullptr;
}

std::optional<std::string> ScriptRunner::expectReach(const std::string& path,
                                                     bool wantOperable) const {
    const engine::Node* node = harness_.node(path);
    const std::string what =
        inQuotes(path) + (wantOperable ? " interactable" : " not interactable");
    if (!node)
        return expected(what, "no such node");
    const engine::Reach reach = engine::reachOf(*node);
    // A node the player could never operate is a mistake in the script, not a pass.
    if (reach == engine::Reach::NoWidget)
        return expected(what, engine::describe(reach));
    // The tap is tried only on a node that is operable by itself; otherwise the message gives the
    // result of reachOf().
    const engine::Node* taker = reach == engine::Reach::Operable ? tapTakerOver(*node) : nullptr;
    const bool operable = reach == engine::Reach::Operable && !taker;
    const std::string found =
        taker ? "a tap on its centre lands on " + inQuotes(taker->path()) : engine::describe(reach);
    return unless(operable == wantOperable, expected(what, found));
}

// A sound counts when it was heard: played with some volume while the listener was not
// muted. The backend keeps only its latest plays, so the runner counts them as they come.
void ScriptRunner::heard(const engine::PlayRecord& play) {
    anySound_ = true;
    ClipHeard& counts = clipsHeard_[play.clip];
    if (!play.audible()) {
        counts.silenced = true;
        return;
    }
    // The two counts part ways later: expectSound() lowers `untaken`, while mark() zeroes
    // `sinceMark`.
    ++counts.untaken;
    ++counts.sinceMark;
}

// Each expect-sound takes one heard play not yet taken.
std::optional<std::string> ScriptRunner::expectSound(const std::string& clip) {
    // find() keeps a question about an unknown clip from adding an entry. Two heard plays satisfy
    // two expect-sound lines and a third one fails, wherever the marks are.
    const auto counts = clipsHeard_.find(clip);
    if (counts != clipsHeard_.end() && counts->second.untaken > 0) {
        --counts->second.untaken;
        return std::nullopt;
    }
    const std::string what = "sound " + inQuotes(clip) + " heard";
    if (counts != clipsHeard_.end() && counts->second.silenced)
        return expected(what, "it played silenced (listener muted or volume 0)");
    return expected(what, anySound_ ? "other sounds only" : "no sound at all");
}

// Heard in the same sense as expect-sound, since the mark (before any mark: since the start).
std::optional<std::string> ScriptRunner::expectNoSound(const std::string& clip) const {
    // Plays already taken by expect-sound still count here. After one heard play and its
    // expect-sound, expect-no-sound for the same clip fails unless a mark comes between.
    const auto counts = clipsHeard_.find(clip);
    const std::size_t heard = counts == clipsHeard_.end() ? 0 : counts->second.sinceMark;
    return unless(heard == 0, expected("sound " + inQuotes(clip) + " not heard" +
                                           (marked_ ? " since the mark" : ""),
                                       "it played " + times(heard)));
}

// Before any mark every line the run kept counts, the first screen's loading included.
std::optional<std::string> ScriptRunner::expectNoLog(const std::string& text) const {
    std::size_t found = 0;
    if (marked_) {
        // Counts lines, not occurrences: a line holding the text twice adds 1.
        for (const std::string& line : logSinceMark_)
            found += line.find(text) != std::string::npos ? 1 : 0;
    } else {
        found = engine::Log::count(text);
    }
    return unless(found == 0, expected("no log line with " + inQuotes(text) +
                                           (marked_ ? " since the mark" : ""),
                                       std::to_string(found)));
}

}  // namespace app
