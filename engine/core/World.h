#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

// The parts of a frame that belong to engine systems rather than components.
// One frame: Input -> component starts -> component updates -> Sequences -> Tweens ->
// EndOfFrame systems -> deferred destroys -> a requested screen change.
enum class FramePhase { Input, Sequences, Tweens, EndOfFrame };

class World;

// An engine service that takes part in frames (pointer dispatch, tweens, timed sequences).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual std::vector<FramePhase> phases() const = 0;
    virtual void runPhase(FramePhase phase, const FrameTime& time) = 0;
};

// Builds the nodes of a screen by name, without running any component hook.
class ScreenSource {
  public:
    virtual ~ScreenSource() = default;
    // The returned node holds the screen's top nodes as its children; null on failure, with
    // the reason in `error`.
    virtual std::unique_ptr<Node> build(World& world, const std::string& name,
                                        std::string& error) = 0;
    // Starts reading what screens are built from on a worker thread, so a first visit only
    // builds. A window asks for it; scripted runs do not, and a build never depends on it.
    virtual void startReadingAhead() {}
};

// Gets a built screen ready to be shown (its pictures decoded, its glyphs drawn) before it
// replaces the current one, so the new screen's first frame finds everything in place. A
// screen change asks `begin` once at the end of the asking frame, then `advance` at the end of
// every frame after until it answers true; meanwhile the current screen keeps running and
// drawing. An advance that does not return true should do a slice of the work that fits in a
// frame.
class ScreenPreparer {
  public:
    virtual ~ScreenPreparer() = default;
    // `incoming` holds the new screen's top nodes; no hook of theirs has run yet. The preparer
    // takes what it needs and keeps no reference. A later begin replaces the earlier work.
    virtual void begin(const Node& incoming) = 0;
    virtual bool advance() = 0;
    // Pictures the running screen is going to show soon (a stage's next background): decoded
    // ahead on worker threads, so the frame that first draws one only takes it in.
    virtual void preparePictures(const std::vector<std::string>& /*pictures*/) {}
};

// The running game: the node tree of the current screen plus the persistent nodes, the
// frame loop, the screen manager, time, random numbers and input.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Frames. `dt` is the frame's unscaled length in seconds.
    void step(float dt);
    const FrameTime& time() const { return time_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    Random& random() { return random_; }
    Input& input() { return input_; }

    // The reference canvas the top nodes of a screen lay out in.
    Vec2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vec2 size);

    // Nodes. A null parent puts the node at the top of the current screen.
    Node* createNode(std::string name, Node* parent = nullptr);
    // Copies a subtree with its components; references inside the subtree point to the copy.
    // The copy is named after the original with the next number among its new siblings
    // ("ProofItem1", "ProofItem2", ...), so a path reaches each copy.
    Node* instantiate(const Node& original, Node* parent = nullptr);
    // Keeps a node (and its subtree) across screen changes; it becomes a top node.
    void makePersistent(Node* node);
    // The top nodes: the screen's, then the persistent ones.
    std::vector<Node*> roots() const;

    Node* findByName(std::string_view name, bool includeInactive = false) const;
    // "Canvas/Panel/Button" from the top of the screen (or of the persistent nodes).
    Node* findByPath(std::string_view path) const;
    void forEachNode(const std::function<void(Node&)>& visit, bool includeInactive) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        T* found = nullptr;
        forEachNode(
            [&](Node& n) {
                if (!found)
                    found = n.getComponent<T>();
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        forEachNode(
            [&](Node& n) {
                for (T* t : n.getComponents<T>())
                    found.push_back(t);
            },
            includeInactive);
        return found;
    }

    // Screens.
    void setScreenSource(std::unique_ptr<ScreenSource> source) {
        screenSource_ = std::move(source);
    }
    ScreenSource* screenSource() const { return screenSource_.get(); }
    // Loads the screen at the end of the current frame; with a preparer, shows it at the end of
    // the frame the preparer says it is ready. A later request replaces one being prepared.
    void loadScreen(std::string name) { pendingScreen_ = std::move(name); }
    bool screenChangePending() const { return !pendingScreen_.empty() || incoming_ != nullptr; }
    // While a screen is being prepared the current one takes no taps and no back key, so
    // nothing on it can be paid, started or loaded a second time. Without a preparer a
    // screen change happens at the end of the frame that asked for it, as in headless and
    // scripted runs, which therefore repeat exactly. Not owned; cleared with null.
    void setScreenPreparer(ScreenPreparer* preparer) { preparer_ = preparer; }
    bool preparingScreen() const { return incoming_ != nullptr; }
    // Asks the preparer to decode these pictures ahead; without one (headless and scripted
    // runs) nothing happens and the frame that draws a picture reads it.
    void preparePictures(const std::vector<std::string>& pictures) {
        if (preparer_)
            preparer_->preparePictures(pictures);
    }
    // Loads at once; for start-up and tests, outside of a frame.
    bool loadScreenNow(const std::string& name);
    const std::string& screenName() const { return screenName_; }
    Event<const std::string&> screenUnloading;  // before the old screen's nodes go
    Event<const std::string&> screenLoaded;

    // Engine systems, made on first use: world.system<TweenSystem>().
    template <class S>
    S& system() {
        auto it = systems_.find(typeid(S));
        if (it == systems_.end()) {
            auto owned = std::make_unique<S>(*this);
            S* raw = owned.get();
            addSystem(typeid(S), std::move(owned));
            return *raw;
        }
        return static_cast<S&>(*it->second);
    }
    template <class S>
    S* findSystem() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    friend class Node;
    friend class Component;

    void addSystem(std::type_index key, std::unique_ptr<FrameSystem> system);
    void runSystems(FramePhase phase);
    void runStarts();
    void runUpdates();
    void endFrame();
    void flushDestroys();
    void applyPendingScreen();
    bool swapScreen(const std::string& name);
    std::unique_ptr<Node> buildScreen(const std::string& name);
    void showScreen(const std::string& name, std::unique_ptr<Node> built);
    void queueStart(Component* component) { startQueue_.emplace_back(component); }
    void queueDestroy(Node* node) { destroyQueue_.emplace_back(node); }
    void queueDestroy(Component* component) { componentDestroyQueue_.emplace_back(component); }
    void destroyNow(Node* node);
    void destroyNow(Component* component);
    std::unique_ptr<Node> copySubtree(const Node& original, CloneMap& map,
                                      std::vector<std::pair<const Component*, Component*>>& pairs);

    std::unique_ptr<Node> screen_;
    std::unique_ptr<Node> persistent_;
    std::string screenName_;
    std::string pendingScreen_;
    std::unique_ptr<Node> incoming_;  // built, being prepared
    std::string incomingName_;
    ScreenPreparer* preparer_ = nullptr;
    std::unique_ptr<ScreenSource> screenSource_;
    std::unordered_map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
    std::vector<std::pair<FramePhase, FrameSystem*>> phaseOrder_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Node>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<Component*> updateList_;
    FrameTime time_;
    float timeScale_ = 1;
    Random random_;
    Input input_;
    Vec2 canvasSize_{1125, 2436};
    bool quitRequested_ = false;
};

}  // namespace engine
