#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a checked handle can point at. The token dies with the object, so a
// handle can tell that its object is gone without ever touching freed memory.
class Trackable {
  public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<const void> lifeToken() const { return token_; }

  private:
    std::shared_ptr<const void> token_ = std::make_shared<char>('\0');
};

// A reference to a node or component that reads as empty once its target is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target)
            token_ = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { *this = Handle(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
