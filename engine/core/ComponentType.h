#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/Value.h"

namespace engine {

class Component;

// One declared field of a component type: how the layout loader sets it and how a clone
// copies it.
struct FieldDecl {
    std::string name;
    std::string kind;  // what the field holds, for messages ("an integer", "a node path", ...)
    // A reference the component cannot do without: a layout that leaves it unset is refused.
    bool required = false;
    std::function<bool(Component&, const Value&, FieldReadContext&)> read;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

// One operation that content can call: a layout-bound button action, a message from a
// conversation. It takes no argument or one integer, number, boolean or text.
struct OpDecl {
    enum class Arg { None, Int, Float, Bool, Text };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, const Value&)> invoke;

    // Checks that `argument` fits; on failure says why in `problem`.
    bool accepts(const Value& argument, std::string& problem) const;
};

// Marks a reference field as one the component cannot do without:
//   .field("Button_Play", &LevelController::Button_Play, engine::required)
struct Required {};
inline constexpr Required required{};

// What the engine knows of a component type: its name in layouts, how to make one, its
// fields and operations. Declared once beside the type's code.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDecl> fields;
    std::vector<OpDecl> ops;
    // Functions the component offers to the scripts of its World while it is enabled (it
    // registers them itself); validation takes a conversation's call to one of them as met
    // when a screen that plays the conversation holds the component.
    std::vector<std::string> scriptFunctions;

    const FieldDecl* findField(std::string_view fieldName) const;
    const OpDecl* findOp(std::string_view opName) const;
};

// The declaration of a component type C, built by chaining:
//   describe<Button>("Button").inherit(Selectable::Type()).field("interactable",
//   &Button::interactable).op("Press", &Button::press)
template <class C>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(std::string name) {
        type_.name = std::move(name);
        type_.create = [] { return std::make_unique<C>(); };
    }

    // Takes over the fields and operations of a base type's declaration.
    ComponentTypeBuilder& inherit(const ComponentType& base) {
        type_.fields.insert(type_.fields.end(), base.fields.begin(), base.fields.end());
        type_.ops.insert(type_.ops.end(), base.ops.begin(), base.ops.end());
        type_.scriptFunctions.insert(type_.scriptFunctions.end(), base.scriptFunctions.begin(),
                                     base.scriptFunctions.end());
        return *this;
    }

    ComponentTypeBuilder& scriptFunction(std::string name) {
        type_.scriptFunctions.push_back(std::move(name));
        return *this;
    }

    template <class T, class Owner>
    ComponentTypeBuilder& field(std::string name, T Owner::*member) {
        FieldDecl decl;
        decl.name = std::move(name);
        decl.kind = std::string(FieldTraits<T>::kind());
        decl.read = [member](Component& c, const Value& v, FieldReadContext& ctx) {
            return FieldTraits<T>::read(v, static_cast<C&>(c).*member, ctx);
        };
        decl.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            FieldTraits<T>::copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member,
                                 map);
        };
        type_.fields.push_back(std::move(decl));
        return *this;
    }

    template <class T, class Owner>
    ComponentTypeBuilder& field(std::string name, T Owner::*member, Required) {
        static_assert(kIsReference<T>, "only a reference to a node or component can be required");
        field(std::move(name), member);
        type_.fields.back().required = true;
        return *this;
    }

    template <class Owner>
    ComponentTypeBuilder& op(std::string name, void (Owner::*method)()) {
        return addOp(std::move(name), OpDecl::Arg::None,
                     [method](Component& c, const Value&) { (static_cast<C&>(c).*method)(); });
    }
    template <class Owner>
    ComponentTypeBuilder& op(std::string name, void (Owner::*method)(int)) {
        return addOp(std::move(name), OpDecl::Arg::Int, [method](Component& c, const Value& v) {
            (static_cast<C&>(c).*method)(static_cast<int>(v.integer));
        });
    }
    template <class Owner>
    ComponentTypeBuilder& op(std::string name, void (Owner::*method)(float)) {
        return addOp(std::move(name), OpDecl::Arg::Float, [method](Component& c, const Value& v) {
            (static_cast<C&>(c).*method)(static_cast<float>(v.number()));
        });
    }
    template <class Owner>
    ComponentTypeBuilder& op(std::string name, void (Owner::*method)(bool)) {
        return addOp(std::move(name), OpDecl::Arg::Bool, [method](Component& c, const Value& v) {
            (static_cast<C&>(c).*method)(v.boolean);
        });
    }
    template <class Owner>
    ComponentTypeBuilder& op(std::string name, void (Owner::*method)(const std::string&)) {
        return addOp(std::move(name), OpDecl::Arg::Text, [method](Component& c, const Value& v) {
            (static_cast<C&>(c).*method)(v.text);
        });
    }

    operator ComponentType() const { return type_; }

  private:
    ComponentTypeBuilder& addOp(std::string name, OpDecl::Arg arg,
                                std::function<void(Component&, const Value&)> invoke) {
        type_.ops.push_back(OpDecl{std::move(name), arg, std::move(invoke)});
        return *this;
    }

    ComponentType type_;
};

template <class C>
ComponentTypeBuilder<C> describe(std::string name) {
    return ComponentTypeBuilder<C>(std::move(name));
}

// Every declared component type by its layout name.
class ComponentRegistry {
  public:
    static bool add(const ComponentType& type);
    static const ComponentType* find(std::string_view name);
    static std::vector<const ComponentType*> all();
};

}  // namespace engine

// In a component's class body: declares Type() and type().
#define ENGINE_COMPONENT(Class)                            \
  public:                                                  \
    static const ::engine::ComponentType& Type();          \
    const ::engine::ComponentType& type() const override { \
        return Type();                                     \
    }                                                      \
                                                           \
  private:

// In the component's .cpp, after Type() is defined: makes the type known to layouts.
#define ENGINE_REGISTER_COMPONENT(Class)                   \
    [[maybe_unused]] static const bool registered##Class = \
        ::engine::ComponentRegistry::add(Class::Type())
