#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/SequenceCommand.h"

namespace engine {
class World;
}

namespace dialogue {

// Plays sequences: the commands written with a line ("SetActive(Image_EXP, false);") and
// those the game runs itself. Commands run in order; Delay(seconds) holds back the ones after
// it. Built in:
//   SetActive(name, true|false)   shows or hides the screen's node of that name, found even
//                                 while it is hidden; without a value it shows it
//   Delay(seconds)                waits before the next command
//   SendMessage(name, Operation[, argument])
//                                 calls an operation of a component on the active node of
//                                 that name (see SendMessage.h)
// and every command the game registers. A command that is unknown or whose arguments do not
// fit is logged and skipped; the rest of the sequence goes on.
class Sequencer {
  public:
    // Returns false with the reason in `problem` when the arguments do not fit.
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& problem)>;

    explicit Sequencer(engine::World& world);

    // SetActive, Delay and SendMessage.
    static bool isBuiltIn(std::string_view name);
    // Refused (false, logged) for the built-in names.
    bool registerCommand(const std::string& name, Command command);
    void unregisterCommand(std::string_view name);
    bool hasCommand(std::string_view name) const;

    // Runs the commands before the first Delay at once and keeps the rest for update().
    // Returns the sequence's id, or 0 when nothing was left waiting.
    int play(std::string_view text, std::string where = "sequence");
    // Advances the waiting sequences by `dt` seconds.
    void update(float dt);
    // Runs what is left of a sequence at once, without waiting.
    void finish(int id);
    bool isPlaying(int id) const;
    // Drops every waiting sequence without running the rest.
    void stopAll() { playing_.clear(); }

    // The problems of a sequence that can be seen without running it: its syntax and the
    // arguments of the built-in commands.
    static std::vector<std::string> check(std::string_view text);

  private:
    struct Playing {
        std::vector<SequenceCommand> commands;
        std::size_t next = 0;
        double wait = 0;
        std::string where;
    };

    // Runs commands until a Delay or the end; true when commands are left.
    bool runUntilDelay(Playing& sequence);
    void execute(const SequenceCommand& command, const std::string& where);
    bool setActive(const std::vector<std::string>& args, std::string& problem);

    engine::World& world_;
    std::map<std::string, std::shared_ptr<Command>, std::less<>> commands_;
    std::map<int, Playing> playing_;
    int nextId_ = 1;
};

}  // namespace dialogue
