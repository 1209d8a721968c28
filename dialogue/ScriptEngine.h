#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dialogue/ScriptFunction.h"

namespace dialogue {

class DialogueState;

// How far one run of a script may go before it is stopped.
struct ScriptLimits {
    std::uint64_t instructions = 1'000'000;  // per outermost run
    std::size_t memoryBytes = 32u << 20;
    // All that one run may allocate, freed or not: a loop that keeps building ever longer
    // strings stays under the ceiling above while the allocator churns through gigabytes.
    std::size_t allocatedBytes = 256u << 20;
};

// The interpreter of conditions and scripts (Lua 5.4), sandboxed: only the base functions
// that cannot reach outside (no load, loadfile, dofile, collectgarbage, _G), string (without
// dump), table, math and utf8. There is no io, os, package, require, coroutine or debug.
//
// Every run has globals of its own over the shared ones, the libraries and the game's
// tables are read-only and their metatables protected, so nothing a script does reaches the
// scripts after it. setmetatable refuses finalisers (__gc); pcall and xpcall cannot outlive
// the budget; the pattern functions charge their matching to it. Every condition and script
// of the database is compiled when the engine is made, not when it is first needed.
//
// What scripts see of the game:
//   Variable["Name"]            read and write the variable store (nil when missing)
//   Quest["Name"]               a quest's state name ("success"); assign a name to set it
//   Actor["Name"]["Field"]      read and write an actor field ("Display Name")
//   print(...)                  writes to the game's log
//   and every function the game registered by name.
//
// A runaway script is stopped by an instruction budget and a memory ceiling. Errors never
// escape: they are logged with the place the caller names, a failed condition counts as
// false, and the caller goes on. A number that is not finite (1/0, 0/0) cannot be stored in
// a variable or an actor field, nor passed to a registered function.
class ScriptEngine {
  public:
    using Limits = ScriptLimits;

    explicit ScriptEngine(DialogueState& state, Limits limits = {});
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;
    ~ScriptEngine();

    // True when the condition holds; an empty condition always holds.
    bool condition(std::string_view code, std::string_view where);
    // False when the script failed; an empty script does nothing.
    bool run(std::string_view code, std::string_view where);

    // Compiles without running: an empty result when the code is fine, else the message.
    static std::string checkCondition(std::string_view code);
    static std::string checkScript(std::string_view code);

    // How many distinct conditions and scripts are compiled and kept.
    std::size_t compiledCount() const;

    // Whether `name` can be registered: an identifier the sandbox does not use itself.
    static bool acceptsName(std::string_view name);
    // Makes `name` callable from scripts; a later registration under the same name replaces
    // it. Refused (false, logged) for names that are not identifiers or that the sandbox
    // itself uses (Variable, string, print, ...).
    bool registerFunction(const std::string& name, NativeFunction function);
    template <class F>
    bool registerTypedFunction(const std::string& name, F function) {
        return registerFunction(name, makeNativeFunction(name, std::move(function)));
    }
    void unregisterFunction(std::string_view name);
    bool hasFunction(std::string_view name) const;

    // The last error message, for tests and tools.
    const std::string& lastError() const;

    struct Impl;

  private:
    void compileDatabase();

    std::unique_ptr<Impl> impl_;
};

}  // namespace dialogue
