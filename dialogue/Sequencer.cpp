/*
 * Runs sequences: commands go at once up to a Delay, and update and finish run the rest. play
 * parses the text, logs what could not be read and, when a wait is left, parks the sequence in
 * playing_ under a new id. runUntilDelay does the stepping for both play and update, while execute
 * checks one command, dispatches it and logs its problem. Since a failed command only logs, those
 * after it still run.
 */
#include "dialogue/Sequencer.h"

#include <cmath>
#include <optional>

#include "dialogue/SendMessage.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace dialogue {
namespace {

constexpr std::string_view kSetActive = "SetActive";
constexpr std::string_view kDelay = "Delay";
constexpr std::string_view kSendMessage = "SendMessage";

// Takes these spellings only; anything else, such as "1" or an empty text, gives nullopt rather
// than false.
std::optional<bool> parseFlag(const std::string& s) {
    if (s == "true" || s == "True" || s == "TRUE")
        return true;
    if (s == "false" || s == "False" || s == "FALSE")
        return false;
    return std::nullopt;
}

std::optional<double> parseSeconds(const std::string& s) {
    try {
        std::size_t used = 0;
        const double v = std::stod(s, &used);
        // stod stops at the first character it can't use, so "0.5s" is refused because 3 of 4
        // characters were read. It also accepts "inf" and "nan"; an infinite wait would never run
        // out.
        if (used != s.size() || !std::isfinite(v) || v < 0)
            return std::nullopt;
        // Text without a number, or one out of range such as "1e999", makes stod throw, which ends
        // as nullopt below.
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The argument problems of a built-in command; empty when they fit or the command is not
// built in.
std::string builtInProblem(const SequenceCommand& c) {
    if (c.name == kSetActive) {
        if (c.args.empty() || c.args.size() > 2 || c.args[0].empty())
            return "SetActive takes a node name and true or false";
        if (c.args.size() == 2 && !parseFlag(c.args[1]))
            return "SetActive's second argument must be true or false, not '" + c.args[1] + "'";
    } else if (c.name == kDelay) {
        if (c.args.size() != 1 || !parseSeconds(c.args[0]))
            return "Delay takes a number of seconds, not below zero";
    } else if (c.name == kSendMessage) {
        if (c.args.size() < 2 || c.args.size() > 3 || c.args[0].empty() || c.args[1].empty())
            return "SendMessage takes a node name, an operation and perhaps an argument";
    }
    return {};
}

}  // namespace

Sequencer::Sequencer(engine::World& world) : world_(world) {}

bool Sequencer::isBuiltIn(std::string_view name) {
    return name == kSetActive || name == kDelay || name == kSendMessage;
}

bool Sequencer::registerCommand(const std::string& name, Command command) {
    // execute tests the built-in names first, so a command registered under one would never run.
    // An empty function would throw when called.
    if (isBuiltIn(name) || name.empty() || !command) {
        engine::Log::error("無法登記序列指令 '" + name + "': the name is built in or empty");
        return false;
    }
    // Registering a name again replaces its command. The shared pointer lets a call already in
    // progress keep the old one alive.
    commands_[name] = std::make_shared<Command>(std::move(command));
    return true;
}

void Sequencer::unregisterCommand(std::string_view name) {
    if (auto it = commands_.find(name); it != commands_.end())
        commands_.erase(it);
}

bool Sequencer::hasCommand(std::string_view name) const {
    return isBuiltIn(name) || commands_.contains(name);
}

int Sequencer::play(std::string_view text, std::string where) {
    ParsedSequence parsed = parseSequence(text);
    for (const std::string& e : parsed.errors)
        engine::Log::error("序列指令錯誤（" + where + "）: " + e);
    Playing sequence{std::move(parsed.commands), 0, 0, std::move(where)};
    // The first commands run while the sequence is still a local and has no id. A command that
    // itself calls play may therefore take a lower id than this sequence gets.
    if (!runUntilDelay(sequence))
        return 0;
    const int id = nextId_++;
    playing_.emplace(id, std::move(sequence));
    return id;
}

bool Sequencer::runUntilDelay(Playing& sequence) {
    while (sequence.next < sequence.commands.size()) {
        // next moves on before the command runs, so a sequence resumed after a Delay continues
        // with the command behind it.
        const SequenceCommand command = sequence.commands[sequence.next++];
        if (command.name == kDelay) {
            if (const std::string problem = builtInProblem(command); !problem.empty()) {
                engine::Log::error("序列指令錯誤（" + sequence.where + "）: " + problem);
                continue;
            }
            // Adds to the wait instead of setting it, because update leaves the overshoot there as
            // zero or less. With a wait at -0.2, Delay(1) waits 0.8 seconds, and Delay(0.1) is
            // already over and the loop goes on. This keeps long frames from stretching a chain of
            // delays.
            sequence.wait += *parseSeconds(command.args[0]);
            if (sequence.wait > 0)
                return true;
            continue;
        }
        execute(command, sequence.where);
    }
    return false;
}

void Sequencer::update(float dt) {
    // The ids are collected first because commands may change playing_ during the loop. A sequence
    // started in this update is not in the list and so doesn't lose this frame's dt; one removed
    // meanwhile is skipped by the lookup.
    std::vector<int> ids;
    for (const auto& [id, _] : playing_)
        ids.push_back(id);
    for (int id : ids) {
        auto it = playing_.find(id);
        if (it == playing_.end())
            continue;
        it->second.wait -= dt;
        if (it->second.wait > 0)
            continue;
        // Commands may play, finish or stop sequences; work on a copy and put it back.
        Playing sequence = std::move(it->second);
        playing_.erase(it);
        // Goes back under its old id, so an id returned by play stays valid across several delays.
        if (runUntilDelay(sequence))
            playing_.emplace(id, std::move(sequence));
    }
}

void Sequencer::finish(int id) {
    auto it = playing_.find(id);
    if (it == playing_.end())
        return;
    Playing sequence = std::move(it->second);
    // Taken out before its commands run, so a command that calls finish with the same id finds
    // nothing and can't run the rest twice.
    playing_.erase(it);
    while (sequence.next < sequence.commands.size()) {
        const SequenceCommand command = sequence.commands[sequence.next++];
        if (command.name != kDelay)
            execute(command, sequence.where);
    }
}

bool Sequencer::isPlaying(int id) const {
    return playing_.contains(id);
}

// builtInProblem goes first because the branches below index the arguments of built-in commands
// without checking their number again.
void Sequencer::execute(const SequenceCommand& command, const std::string& where) {
    std::string problem = builtInProblem(command);
    if (problem.empty()) {
        if (command.name == kSetActive) {
            setActive(command.args, problem);
        } else if (command.name == kSendMessage) {
            const auto& a = command.args;
            // The optional keeps a missing argument apart from an empty one: SendMessage(N, Op,
            // "") passes an empty text, SendMessage(N, Op) passes nullopt. The result is not
            // needed, as the reason arrives in problem.
            sendMessageWithText(world_, a[0], a[1],
                                a.size() == 3 ? std::optional(a[2]) : std::nullopt, problem);
        } else if (auto it = commands_.find(command.name); it != commands_.end()) {
            const std::shared_ptr<Command> run = it->second;  // it may unregister itself
            // A command that returns false without a reason gets a general one. A reason it sets
            // while returning true is logged as well.
            if (!(*run)(command.args, problem) && problem.empty())
                problem = command.name + " failed";
        } else {
            problem = "unknown command '" + command.name + "'";
        }
    }
    if (!problem.empty())
        engine::Log::error("序列指令錯誤（" + where + "）: " + problem);
}

bool Sequencer::setActive(const std::vector<std::string>& args, std::string& problem) {
    engine::Node* node = world_.findByName(args[0], true);
    if (!node) {
        problem = "SetActive: no node named '" + args[0] + "' on the screen";
        return false;
    }
    // Reading the flag without a test relies on execute having let through only values that
    // parseFlag accepts.
    node->setActive(args.size() < 2 || *parseFlag(args[1]));
    return true;
}

// Syntax errors come first and argument problems after them, so the list is not in text order.
// Unknown names are not reported: registered commands belong to an instance, and this is static.
std::vector<std::string> Sequencer::check(std::string_view text) {
    ParsedSequence parsed = parseSequence(text);
    std::vector<std::string> problems = std::move(parsed.errors);
    for (const SequenceCommand& c : parsed.commands) {
        if (std::string p = builtInProblem(c); !p.empty())
            problems.push_back(std::move(p));
    }
    return problems;
}

}  // namespace dialogue
