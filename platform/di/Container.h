/*
 * Maps C++ types to bindings that know how to make, cache and register an object. Bind() adds a
 * binding and returns a Binder, whose chained calls edit that binding in place; Build() then
 * creates the eager ones, and Resolve() creates the others on demand. Objects are stored as
 * shared_ptr<void>, so the typed steps are lambdas written where T is still known. Bindings should
 * be fully configured before they are first resolved, because a cached instance is not rebuilt.
 */
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "platform/core/TypeName.h"
#include "platform/di/SignalBus.h"

namespace Platform {

// Lifecycle interfaces the container drives for the single instances it creates.
struct IInitializable {
    virtual ~IInitializable() = default;
    // Runs after Build has created the eager instances, or straight after construction for an
    // object created later.
    virtual void Initialize() = 0;
};
struct ITickable {
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};
struct IDisposable {
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};
struct ILateDisposable {
    virtual ~ILateDisposable() = default;
    // Runs after the Dispose() calls of the whole container.
    virtual void LateDispose() = 0;
};

class Container;

// Fluent binding of one type. Every binding is a single instance unless AsTransient() is said.
template <class T>
class Binder {
public:
    using Factory = std::function<std::shared_ptr<T>(Container&)>;
    Binder& FromInstance(std::shared_ptr<T> instance);
    Binder& FromMethod(Factory factory);
    // Constructed with no arguments.
    Binder& FromNew();
    // Also resolvable as each of the interfaces Is..., always the same instance.
    template <class... Is>
    Binder& As();
    Binder& NonLazy();
    Binder& AsTransient();

private:
    friend class Container;
    Binder(Container& c, std::size_t index) : _c(c), _index(index) {}
    Container& _c;
    // Position in the container's _order. An index stays right when later Bind() calls grow that
    // vector, and entries are not removed from it.
    std::size_t _index;
};

// The dependency-injection container: single instances created on first request (or eagerly),
// instances, factories, interfaces bound to a concrete binding, lifecycle services and the signal bus.
class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Each call adds a new binding, even for a type already bound: Resolve then throws, while
    // ResolveAll returns both. A type without a default constructor starts with an empty make, so
    // resolving it throws until FromMethod or FromInstance supplies a source.
    template <class T>
    Binder<T> Bind() {
        auto b = std::make_shared<Binding>();
        b->type = std::type_index(typeid(T));
        b->name = TypeName<T>();
        // Instance() sees only shared_ptr<void>, so T is captured here. Lifecycle interfaces are
        // judged by T itself, not by a derived type that a factory may return.
        b->registerLifecycle = [](Container& c, const std::shared_ptr<void>& p) {
            c.RegisterLifecycle<T>(std::static_pointer_cast<T>(p));
        };
        // Such a service may never be asked for by other code, so Build has to create it or it
        // would not be driven at all.
        b->eagerByLifecycle = std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> ||
                              std::is_base_of_v<IDisposable, T> || std::is_base_of_v<ILateDisposable, T>;
        if constexpr (std::is_default_constructible_v<T>)
            b->make = [](Container&) { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        _order.push_back(b);
        _bindings[b->type].push_back(b);
        return Binder<T>(*this, _order.size() - 1);
    }

    template <class T>
    bool HasBinding() const {
        auto it = _bindings.find(std::type_index(typeid(T)));
        return it != _bindings.end() && !it->second.empty();
    }

    template <class T>
    std::shared_ptr<T> Resolve() {
        auto it = _bindings.find(std::type_index(typeid(T)));
        if (it == _bindings.end() || it->second.empty())
            throw std::logic_error("Unable to resolve '" + TypeName<T>() + "': no binding");
        if (it->second.size() > 1)
            throw std::logic_error("Unable to resolve '" + TypeName<T>() + "': " +
                                   std::to_string(it->second.size()) + " bindings match");
        // Casting back from void is valid only because the stored pointer was converted from
        // exactly this type; every make, and FromInstance, has to keep that rule.
        return std::static_pointer_cast<T>(Instance(*it->second.front()));
    }

    // Null means that nothing is bound. Several matching bindings or a failing factory still
    // throw.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return HasBinding<T>() ? Resolve<T>() : nullptr;
    }

    // Results come in the order in which the bindings, aliases included, were added; the vector is
    // empty when there are none.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> out;
        auto it = _bindings.find(std::type_index(typeid(T)));
        if (it != _bindings.end())
            for (auto& b : it->second) out.push_back(std::static_pointer_cast<T>(Instance(*b)));
        return out;
    }

    // Creates eager instances and every lifecycle service, in binding order, then initialises them.
    void Build();
    bool Built() const { return _built; }
    void Tick();
    // Disposables in reverse creation order, then late disposables likewise. Idempotent.
    void Dispose();

    // An object that wants the container's late-disposal hook (open-signals do).
    void AddLateDisposable(std::shared_ptr<ILateDisposable> d) { _lateDisposables.push_back(std::move(d)); }

    SignalBus& Signals() { return _signals; }

private:
    template <class T>
    friend class Binder;

    // Shared between _order and _bindings. Aliases are entered only in _bindings, so Build and
    // Dispose, which walk _order, never see them.
    struct Binding {
        // std::type_index has no default constructor, so void holds the place until Bind or As
        // sets the real type.
        std::type_index type = std::type_index(typeid(void));
        std::string name;
        std::function<std::shared_ptr<void>(Container&)> make;
        std::shared_ptr<void> instance;
        std::function<void(Container&, const std::shared_ptr<void>&)> registerLifecycle;
        bool single = true;
        bool nonLazy = false;
        bool eagerByLifecycle = false;
        bool resolving = false;
        bool alias = false;
    };

    std::shared_ptr<void> Instance(Binding& b);

    template <class T>
    void RegisterLifecycle(const std::shared_ptr<T>& p) {
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            // After Build the pending list is no longer read, so a late object is initialised
            // here.
            if (_built) p->Initialize();
            else _initializables.push_back(p);
        }
        if constexpr (std::is_base_of_v<ITickable, T>) _tickables.push_back(p);
        if constexpr (std::is_base_of_v<IDisposable, T>) _disposables.push_back(p);
        if constexpr (std::is_base_of_v<ILateDisposable, T>) _lateDisposables.push_back(p);
    }

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<Binding>>> _bindings;
    std::vector<std::shared_ptr<Binding>> _order;
    std::vector<std::shared_ptr<IInitializable>> _initializables;
    std::vector<std::shared_ptr<ITickable>> _tickables;
    std::vector<std::shared_ptr<IDisposable>> _disposables;
    std::vector<std::shared_ptr<ILateDisposable>> _lateDisposables;
    // The destructor runs Dispose in its body, before members are destroyed, so disposers can
    // still reach the bus.
    SignalBus _signals;
    bool _built = false;
    bool _disposed = false;
};

// Caches the object up front, so Instance() returns it without needing make. Clearing make also
// drops the default constructor that Bind may have set. A null instance throws here rather than at
// the first resolve.
template <class T>
Binder<T>& Binder<T>::FromInstance(std::shared_ptr<T> instance) {
    auto& b = *_c._order[_index];
    if (!instance) throw std::logic_error("Binding '" + b.name + "' to a null instance");
    b.instance = instance;
    b.make = nullptr;
    b.registerLifecycle = nullptr; // instances are owned and driven elsewhere
    b.eagerByLifecycle = false;
    return *this;
}

// Replaces any default constructor set by Bind. Lifecycle registration stays in place, and a
// factory that returns null makes the resolve throw.
template <class T>
Binder<T>& Binder<T>::FromMethod(Factory factory) {
    _c._order[_index]->make = [f = std::move(factory)](Container& c) { return std::static_pointer_cast<void>(f(c)); };
    return *this;
}

template <class T>
Binder<T>& Binder<T>::FromNew() {
    static_assert(std::is_default_constructible_v<T>, "FromNew needs a default constructor");
    _c._order[_index]->make = [](Container&) { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return *this;
}

// The fold runs the lambda once per interface, from left to right, adding one alias binding each
// time. Two types bound as the same interface give that interface two bindings, which ResolveAll
// can list but Resolve refuses.
template <class T>
template <class... Is>
Binder<T>& Binder<T>::As() {
    auto primary = _c._order[_index];
    (
        [&] {
            static_assert(std::is_base_of_v<Is, T> || std::is_same_v<Is, T>, "As<I>: T must derive from I");
            auto a = std::make_shared<Container::Binding>();
            a->type = std::type_index(typeid(Is));
            a->name = TypeName<Is>();
            a->alias = true;
            a->single = false; // the primary caches; the alias only converts
            // The primary stays in _order as long as the container lives, so the lock succeeds
            // whenever the alias is resolved.
            std::weak_ptr<Container::Binding> wp = primary;
            a->make = [wp](Container& c) -> std::shared_ptr<void> {
                // Goes through T before Is, because with multiple inheritance the Is part can lie
                // at another address than the T object. The void pointer has to hold the Is
                // address, as Resolve<Is> casts straight back from it.
                auto p = std::static_pointer_cast<T>(c.Instance(*wp.lock()));
                return std::static_pointer_cast<void>(std::static_pointer_cast<Is>(p));
            };
            _c._bindings[a->type].push_back(a);
        }(),
        ...);
    return *this;
}

// Makes a difference for a single type without lifecycle interfaces; the others are eager already.
template <class T>
Binder<T>& Binder<T>::NonLazy() {
    _c._order[_index]->nonLazy = true;
    return *this;
}

// Each resolve runs the factory again, through aliases too. Build skips the binding even if
// NonLazy() was also called, since it creates only single ones.
template <class T>
Binder<T>& Binder<T>::AsTransient() {
    _c._order[_index]->single = false;
    _c._order[_index]->eagerByLifecycle = false;
    return *this;
}

} // namespace Platform
