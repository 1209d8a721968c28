/*
 * Looks up declared component types by name, and the fields and operations within one type. Types
 * enter through ComponentRegistry::add, which stores a pointer and no copy, so a registered type
 * must outlive its use here. OpDecl::accepts compares an argument's kind with the declared one
 * before a call.
 */
#include "engine/core/ComponentType.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A local static is built on first use, so types registered during static initialisation find the
// map ready whatever the order of the source files.
std::map<std::string, const ComponentType*, std::less<>>& registry() {
    static std::map<std::string, const ComponentType*, std::less<>> types;
    return types;
}

}  // namespace

bool OpDecl::accepts(const Value& argument, std::string& problem) const {
    switch (arg) {
        case Arg::None:
            if (argument.isNull())
                return true;
            problem = "operation '" + name + "' takes no argument";
            return false;
        case Arg::Int:
            if (argument.kind == Value::Kind::Int)
                return true;
            problem = "operation '" + name + "' takes an integer";
            return false;
        case Arg::Float:
            if (argument.isNumber())
                return true;
            problem = "operation '" + name + "' takes a number";
            return false;
        case Arg::Bool:
            if (argument.kind == Value::Kind::Bool)
                return true;
            problem = "operation '" + name + "' takes true or false";
            return false;
        case Arg::Text:
            if (argument.kind == Value::Kind::String)
                return true;
            problem = "operation '" + name + "' takes a text";
            return false;
    }
    return false;
}

// The first match wins: if inherit() ran before a field of the same name was added, the base's
// declaration is found.
const FieldDecl* ComponentType::findField(std::string_view fieldName) const {
    for (const FieldDecl& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

const OpDecl* ComponentType::findOp(std::string_view opName) const {
    for (const OpDecl& o : ops) {
        if (o.name == opName)
            return &o;
    }
    return nullptr;
}

bool ComponentRegistry::add(const ComponentType& type) {
    auto [it, inserted] = registry().emplace(type.name, &type);
    // Adding the same object again returns false without an error; a different object under a
    // taken name is logged, and the first one stays.
    if (!inserted && it->second != &type) {
        Log::error("component type '" + type.name + "' is declared twice");
    }
    return inserted;
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() {
    std::vector<const ComponentType*> out;
    // The map is sorted, so the types come out in name order.
    for (const auto& [name, type] : registry())
        out.push_back(type);
    return out;
}

}  // namespace engine
