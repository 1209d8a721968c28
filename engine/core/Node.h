#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

class World;

// A named interface object: parent, ordered children (child index = position), an active
// flag, a rect transform and components.
class Node : public Trackable {
  public:
    Node(World& world, std::string name);
    ~Node() override;

    World* world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Null for the top nodes of a screen (and for persistent nodes).
    Node* parent() const;
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    // Moves the node under `parent` (null: to the top of the screen). With keepWorldPosition
    // the node stays where it is on screen.
    void setParent(Node* parent, bool keepWorldPosition = false);
    bool isDescendantOf(const Node* ancestor) const;

    // Creates a child at the end of the child list.
    Node* addChild(std::string name);

    // Finds a descendant by a path of child names ("Panel/Button"), active or not.
    Node* find(std::string_view path) const;
    // The path from the top of the screen: "Canvas/Panel/Button".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    bool persistent() const;
    // A screen source marks the top nodes it builds that are to join the persistent nodes when
    // their screen loads.
    void setPersistentOnLoad(bool keep) { persistentOnLoad_ = keep; }
    bool persistentOnLoad() const { return persistentOnLoad_; }

    // Removes the node and its subtree at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attachComponent(std::move(owned));
        return raw;
    }
    Component* attachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    // The first T on this node or below, in document order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (T* t = child->getComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    // The first T on this node or above.
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent()) {
            if (T* t = n->getComponent<T>())
                return t;
        }
        return nullptr;
    }
    Component* findComponent(const ComponentType& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Rect transform.
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    Vec2 size() const;
    void setSize(Vec2 size);  // changes sizeDelta so the node gets this size
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    Vec2 anchoredPosition() const { return rect_.anchoredPosition; }
    void setAnchoredPosition(Vec2 position) { rect_.anchoredPosition = position; }
    Vec3 localRotation() const { return rect_.localRotation; }
    void setLocalRotation(Vec3 euler) { rect_.localRotation = euler; }
    Vec3 localScale() const { return rect_.localScale; }
    void setLocalScale(Vec3 scale) { rect_.localScale = scale; }
    // Position of the pivot in world space (reference-canvas pixels, origin bottom left).
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    Affine localToParent() const;
    Affine localToWorld() const;
    // The node's rectangle in its own space: lower-left corner at -pivot * size.
    Rect localRect() const;

  private:
    friend class World;
    friend class Component;

    Node* container() const { return parent_; }
    Vec2 parentSize() const;
    void detachComponent(Component* component);
    std::unique_ptr<Node> release();
    void adopt(std::unique_ptr<Node> child, std::size_t index);
    void propagateActive(bool active);
    void refreshActiveFromParent();
    void runDestroyHooks();

    World* world_;
    std::string name_;
    Node* parent_ = nullptr;
    bool isContainer_ = false;  // the hidden holder of a screen's (or the persistent) roots
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool persistentOnLoad_ = false;
};

}  // namespace engine
