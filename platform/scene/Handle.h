#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Platform {

// Marks scene objects and components, which can be destroyed while others still refer to them.
class Object {
public:
    virtual ~Object() = default;
    bool IsDestroyed() const { return _destroyed; }

protected:
    friend class Scene;
    friend class GameObject;
    bool _destroyed = false;
};

// A weak reference to a scene object, a component or any interface a component implements.
// It reads as none once the target is destroyed (from the end of the frame in which Destroy was
// called) or freed. Dereferencing none throws instead of touching freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& p) : _p(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const std::shared_ptr<U>& p) : _p(std::shared_ptr<T>(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& h) : _p(std::shared_ptr<T>(h.Lock())) {}

    std::shared_ptr<T> Lock() const {
        auto p = _p.lock();
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (p->IsDestroyed()) return nullptr;
        } else if (auto o = dynamic_cast<const Object*>(p.get())) {
            if (o->IsDestroyed()) return nullptr;
        }
        return p;
    }
    T* Get() const { return Lock().get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw std::logic_error("The object behind this reference has been destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { _p.reset(); }
    // Same target (both none counts as equal).
    template <class U>
    bool operator==(const Handle<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    const std::weak_ptr<T>& Weak() const { return _p; }

private:
    std::weak_ptr<T> _p;
};

template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>(std::dynamic_pointer_cast<T>(h.Lock()));
}

} // namespace Platform
