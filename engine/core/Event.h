#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers may subscribe and unsubscribe while it is being raised: a
// handler added during a raise is first called by the next raise, one removed is not
// called again.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id subscribe(Handler handler) {
        const Id id = nextId_++;
        entries_->push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void unsubscribe(Id id) {
        std::erase_if(*entries_, [id](const Entry& e) { return e.id == id; });
    }

    // A callable that removes the handler, safe to call after the event itself is gone.
    std::function<void()> unsubscriber(Id id) const {
        std::weak_ptr<std::vector<Entry>> weak = entries_;
        return [weak, id] {
            if (auto entries = weak.lock()) {
                std::erase_if(*entries, [id](const Entry& e) { return e.id == id; });
            }
        };
    }

    std::size_t subscriberCount() const { return entries_->size(); }
    bool hasSubscribers() const { return !entries_->empty(); }
    void clear() { entries_->clear(); }

    void raise(Args... args) const {
        const std::vector<Entry> snapshot = *entries_;
        for (const Entry& entry : snapshot) {
            if (stillSubscribed(entry.id))
                (*entry.handler)(args...);
        }
    }

  private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };

    bool stillSubscribed(Id id) const {
        return std::any_of(entries_->begin(), entries_->end(),
                           [id](const Entry& e) { return e.id == id; });
    }

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    Id nextId_ = 1;
};

// Unsubscribes when it goes out of scope, so a component that dies cannot be called.
class Subscription {
  public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : cancel_(event.unsubscriber(event.subscribe(std::move(handler)))) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        reset();
        cancel_ = std::exchange(other.cancel_, {});
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (cancel_)
            std::exchange(cancel_, {})();
    }

  private:
    std::function<void()> cancel_;
};

}  // namespace engine
